#pragma once
// The fall directions and walls that the board's cells and generators obey. The live level
// extensions (gravity map, walls) implement these and put themselves in place while they are
// live; without them chips fall down, diagonal falls are allowed and nothing is walled.

#include <vector>

#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"

namespace game {

class FallDirections {
public:
    virtual ~FallDirections() = default;
    virtual Side Direction(platform::Vector2Int pos) = 0;
    virtual bool DiagonalFallRestricted() = 0;
};

// A wall coordinate's two segments: the vertical one on its left edge, the horizontal one on its
// top edge, each standing while it has layers left.
struct WallSegments {
    bool Exists = false;
    bool Vertical = false;
    bool Horizontal = false;
};

class FieldWalls {
public:
    virtual ~FieldWalls() = default;
    virtual WallSegments SegmentsAt(platform::Vector2Int coordinate) = 0;
    // Damages every segment with both of its slots in the list: one layer per such pair, or all
    // its layers with ignoreLayers.
    virtual void DamageBetween(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers) = 0;
};

namespace FieldTopology {
// None puts the default back.
void SetDirections(FallDirections* directions);
void SetWalls(FieldWalls* walls);

Side FallDirection(platform::Vector2Int pos);
bool IsDiagonalFallingRestricted();
WallSegments WallAt(platform::Vector2Int coordinate);
// Whether a standing segment closes that straight side of the slot.
bool IsWallBlocking(platform::Vector2Int coordinate, Side side);
// The wall coordinate of a slot's side: the neighbour for Right and Bottom, else the slot.
platform::Vector2Int WallCoord(platform::Vector2Int slotCoord, Side side);
// Nothing without live walls.
void DamageWalls(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers);
}  // namespace FieldTopology

}  // namespace game
