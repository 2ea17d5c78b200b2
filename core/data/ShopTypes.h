#pragma once
// The shop's enumerations, shared by its records, its saved state and its blocks.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class ShopBlockType : int32_t { Empty = 0, Sale = 2, Energy = 4, Gem = 5 };
PLATFORM_ENUM(ShopBlockType, Empty, Sale, Energy, Gem)

enum class ShopBlockViewType : int32_t { List = 1, Grid = 2 };
PLATFORM_ENUM(ShopBlockViewType, List, Grid)

enum class ShopCardType : int32_t { Small = 0, Big = 1, Storage = 2 };
PLATFORM_ENUM(ShopCardType, Small, Big, Storage)

enum class ShopBlockUpdateType : int32_t { None = 0, Date = 1, Period = 2 };
PLATFORM_ENUM(ShopBlockUpdateType, None, Date, Period)

}  // namespace game
