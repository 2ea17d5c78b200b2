#pragma once
// A named tapping point of the world, as scenes store it.

#include <string>

#include "platform/json/Record.h"
#include "platform/math/Vectors.h"

namespace game {

struct WorldTappablePointData {
    std::string name;
    platform::Vector3 worldPosition;
    PLAT_RECORD(WorldTappablePointData, F(name), F(worldPosition))
};

}  // namespace game
