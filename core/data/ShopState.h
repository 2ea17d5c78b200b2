#pragma once
// Where the shop stands in the player data: not made, blocks made while the store gets ready,
// ready to sell.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class ShopState : int32_t { Empty = 0, StartInitialization = 1, Initialized = 2 };
PLATFORM_ENUM(ShopState, Empty, StartInitialization, Initialized)

}  // namespace game
