#pragma once
// Forward declarations of the localisation package.

namespace platform {
class Localize;
struct LanguageData;
}  // namespace platform
