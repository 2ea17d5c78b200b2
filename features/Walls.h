#pragma once
// The walls feature as the board core sees it: at most one wall entry per cell, its horizontal
// part along the cell's top edge and its vertical part along its left edge.

#include <cstdint>
#include <vector>

#include "board/engine/Side.h"
#include "platform/base/Dictionary.h"
#include "platform/math/VectorInt.h"

namespace game {

class WallView {
public:
    virtual ~WallView() = default;
    int32_t HorizontalLayers = 0;
    int32_t VerticalLayers = 0;
    // The part exists and has layers left.
    virtual bool HasHorizontal() const { return HorizontalLayers > 0; }
    virtual bool HasVertical() const { return VerticalLayers > 0; }
    // Takes one layer off the vertical (left-edge) or horizontal (top-edge) part.
    virtual void DecreaseWall(bool vertical) { --(vertical ? VerticalLayers : HorizontalLayers); }
};

class Walls {
public:
    virtual ~Walls() = default;
    // Entries stay when their parts are broken down to no layers.
    platform::Dictionary<platform::Vector2Int, WallView*> WallsMap;

    // The walls extension on the board, none without one.
    static Walls* Current();
    static void set_Current(Walls* walls);

    static WallView* GetWallAt(platform::Vector2Int coordinate);
    // Whether a wall with layers left stands on that straight side of the cell.
    static bool IsBlocking(platform::Vector2Int coordinate, Side side);
    // Damages every wall part that has cells of the list on both its sides: one layer per such
    // pair, or all its layers with ignoreLayers. Nothing without a walls extension.
    static void TryDestroyWalls(const std::vector<platform::Vector2Int>& coordinates, bool ignoreLayers);
};

}  // namespace game
