#pragma once
// The anti-gravitation feature as the board core sees it: each cell's fall direction and the
// level's diagonal restriction.

#include "board/engine/Side.h"
#include "platform/base/Dictionary.h"
#include "platform/math/VectorInt.h"

namespace game {

class AntiGravitation {
public:
    virtual ~AntiGravitation() = default;
    // Cells with a straight fall direction other than Bottom.
    platform::Dictionary<platform::Vector2Int, Side> Directions;
    // The level parameter "DiagonalRestrict".
    bool DiagonalRestrict = false;

    static AntiGravitation* Current();
    static void set_Current(AntiGravitation* extension);

    // Bottom unless the current extension gives the cell another side.
    static Side GetDirection(platform::Vector2Int coordinate);
    static bool IsDiagonalFallingRestricted();
};

}  // namespace game
