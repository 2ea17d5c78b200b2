/*
 * Answers whether a wall stands between two neighbouring cells and wears down the walls enclosed
 * by a list of cells. The queries go through the current extension held in static state, which
 * must be set first: without it nothing blocks and nothing is damaged. The same state holds the
 * current anti-gravitation extension for the fall queries at the end.
 */
#include "features/Walls.h"

#include "features/AntiGravitation.h"
#include "platform/base/StaticState.h"

namespace game {
namespace {

struct CurrentExtensions {
    Walls* walls = nullptr;
    AntiGravitation* antiGravitation = nullptr;
};

CurrentExtensions& State() {
    return platform::StaticState<CurrentExtensions>::Get();
}

}  // namespace

Walls* Walls::Current() {
    return State().walls;
}
void Walls::set_Current(Walls* walls) {
    State().walls = walls;
}

WallView* Walls::GetWallAt(platform::Vector2Int coordinate) {
    Walls* walls = Current();
    return walls ? walls->WallsMap.GetValueOrDefault(coordinate, nullptr) : nullptr;
}

bool Walls::IsBlocking(platform::Vector2Int coordinate, Side side) {
    if (!Current() || !SideExtension::IsStraight(side)) return false;
    // Top and left walls belong to the cell itself, bottom and right ones to the neighbour.
    const platform::Vector2Int at =
        side == Side::Bottom  ? platform::Vector2Int{coordinate.x, coordinate.y - 1}
        : side == Side::Right ? platform::Vector2Int{coordinate.x + 1, coordinate.y}
                              : coordinate;
    // For cell (2,3), Right reads the vertical part of the entry at (3,3), and Bottom the
    // horizontal part of the entry at (2,2).
    const WallView* wall = GetWallAt(at);
    if (!wall) return false;
    return SideExtension::IsHorizontal(side) ? wall->HasVertical() : wall->HasHorizontal();
}

void Walls::TryDestroyWalls(const std::vector<platform::Vector2Int>& coordinates, bool ignoreLayers) {
    if (!Current() || coordinates.empty()) return;
    auto damage = [ignoreLayers](WallView& wall, bool vertical) {
        auto layers = [&wall, vertical] { return vertical ? wall.VerticalLayers : wall.HorizontalLayers; };
        if (layers() <= 0) return;
        // From three layers, one call leaves two, or none with ignoreLayers. The count is read
        // again after each DecreaseWall, so an override must lower it for the loop to end.
        do {
            wall.DecreaseWall(vertical);
        } while (ignoreLayers && layers() > 0);
    };
    for (const platform::Vector2Int& at : coordinates) {
        WallView* wall = GetWallAt(at);
        if (!wall) continue;
        // Only the left and upper neighbours are looked for, since those edges belong to this
        // entry; each pair is thus met from one side. For (2,3) and (3,3), the entry at (3,3)
        // loses a vertical layer. A cell listed twice counts twice.
        for (const platform::Vector2Int& other : coordinates) {
            if (other == at) continue;
            if (other == platform::Vector2Int{at.x - 1, at.y}) damage(*wall, true);
            if (other == platform::Vector2Int{at.x, at.y + 1}) damage(*wall, false);
        }
    }
}

AntiGravitation* AntiGravitation::Current() {
    return State().antiGravitation;
}
void AntiGravitation::set_Current(AntiGravitation* extension) {
    State().antiGravitation = extension;
}

Side AntiGravitation::GetDirection(platform::Vector2Int coordinate) {
    AntiGravitation* current = Current();
    return current ? current->Directions.GetValueOrDefault(coordinate, Side::Bottom) : Side::Bottom;
}

bool AntiGravitation::IsDiagonalFallingRestricted() {
    AntiGravitation* current = Current();
    return current && current->DiagonalRestrict;
}

}  // namespace game
