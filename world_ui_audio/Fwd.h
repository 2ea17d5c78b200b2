#pragma once
// Forward declarations of the sound ids, the sound settings and the sound table.

#include <cstdint>

namespace game {
enum class TAudio : int32_t;
class SettingsAudioInstance;
class ManagerAudioConfig;
}  // namespace game
