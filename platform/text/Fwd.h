#pragma once
// Forward declarations of the text module's types.

#include <cstdint>

namespace platform {
class Decimal;
class FormatArg;
struct Guid;
enum class NumberStyles : uint32_t;
}  // namespace platform
