#pragma once
// The chip colour vocabulary shared by the board, the merge mode and the editor.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class ItemColor : int32_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Purple = 4,
    Orange = 5,
    DarkBlue = 6,
    Unknown = 100,
    Uncolored = 101,
    Universal = 102,
};
PLATFORM_ENUM(ItemColor, Red, Green, Blue, Yellow, Purple, Orange, DarkBlue, Unknown, Uncolored, Universal)

}  // namespace game
