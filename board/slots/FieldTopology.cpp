/*
 * Answers questions about fall directions and walls by passing them to the implementations now in
 * place, with open-field defaults when there are none. The two pointers are shared by the whole
 * board and not owned, so an implementation has to be withdrawn with null before it is destroyed.
 */
#include "board/slots/FieldTopology.h"

#include "platform/base/StaticState.h"

namespace game::FieldTopology {
namespace {

struct LiveTopology {
    FallDirections* directions = nullptr;
    FieldWalls* walls = nullptr;
};

LiveTopology& State() {
    return platform::StaticState<LiveTopology>::Get();
}

bool IsVerticalSide(Side side) {
    return side == Side::Left || side == Side::Right;
}

}  // namespace

void SetDirections(FallDirections* directions) { State().directions = directions; }
void SetWalls(FieldWalls* walls) { State().walls = walls; }

Side FallDirection(platform::Vector2Int pos) {
    FallDirections* live = State().directions;
    return live ? live->Direction(pos) : Side::Bottom;
}

bool IsDiagonalFallingRestricted() {
    FallDirections* live = State().directions;
    return live && live->DiagonalFallRestricted();
}

WallSegments WallAt(platform::Vector2Int coordinate) {
    FieldWalls* live = State().walls;
    return live ? live->SegmentsAt(coordinate) : WallSegments{};
}

// For a slot at (3,5), Right gives (4,5) and Bottom gives (3,4), because an entry holds its left
// and top edges; Left and Top stay at (3,5).
platform::Vector2Int WallCoord(platform::Vector2Int slotCoord, Side side) {
    if (side == Side::Right) return {slotCoord.x + 1, slotCoord.y};
    if (side == Side::Bottom) return {slotCoord.x, slotCoord.y - 1};
    return slotCoord;
}

bool IsWallBlocking(platform::Vector2Int coordinate, Side side) {
    // A side that is not straight is never reported as blocked.
    if (!State().walls || !SideExtension::IsStraight(side)) return false;
    const WallSegments wall = WallAt(WallCoord(coordinate, side));
    return IsVerticalSide(side) ? wall.Vertical : wall.Horizontal;
}

void DamageWalls(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers) {
    if (FieldWalls* live = State().walls) live->DamageBetween(slots, ignoreLayers);
}

}  // namespace game::FieldTopology
