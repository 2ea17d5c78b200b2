#pragma once
// The four parts of a notebook card, by their place on the picture. Saved records and the
// designer's artwork both name parts by it.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class CardPartPosition : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
PLATFORM_ENUM(CardPartPosition, UpperLeft, UpperRight, LowerLeft, LowerRight)

}  // namespace game
