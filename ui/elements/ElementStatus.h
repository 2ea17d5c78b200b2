#pragma once
// Where a panel stands in its show and hide life cycle.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class ElementStatus : int32_t { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };
PLATFORM_ENUM(ElementStatus, Hidden, Showing, Shown, Hiding)

}  // namespace game
