#pragma once
// The shape of the HUD's top panel: location screens, board screens and the shop windows.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class HUDMode : int32_t { None = 0, Meta = 1, Core = 2, Shop = 3 };
PLATFORM_ENUM(HUDMode, None, Meta, Core, Shop)

}  // namespace game
