#pragma once
// The areas of the locations. Idle spots keep the value's name as text; character reactions
// compare it with the dialogue variable "Location".

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class GameLocation : int32_t {
    None = 0,
    Throne = 1,
    Cabinet = 2,
    Hall = 3,
    Library = 4,
    Beach = 5,
    GardenBottom = 6,
    GardenCenter = 7,
    GardenLeft = 8,
    GardenRight = 9,
    Cellar = 10,
};
PLATFORM_ENUM(GameLocation, None, Throne, Cabinet, Hall, Library, Beach, GardenBottom, GardenCenter, GardenLeft,
              GardenRight, Cellar)

}  // namespace game
