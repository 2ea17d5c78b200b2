#pragma once
// Designer values of an isometric sorting helper; no game code reads them.

#include <cstdint>

#include "platform/math/Vectors.h"

namespace game::Meta::World {

struct IsoAutoLayer {
    int32_t LayerUp = 0;
    int32_t LayerDown = 0;
    platform::Vector2 PosiitonUp;
    platform::Vector2 PosiitonDown;
};

}  // namespace game::Meta::World
