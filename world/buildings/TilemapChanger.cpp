/*
 * Paints configured tiles into a tile map, silently on a restore and with a pop-in when a step
 * completes. Both paths use SetTiles.
 */
#include "world/buildings/TilemapChanger.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/tilemap/Tilemap.h"
#include "world/buildings/BuildingHelper.h"

namespace game {

void TilemapChanger::ApplyData(const BuildingSaveData& data) {
    Building::ApplyData(data);
    // Read after the base has applied the data, so the test sees the restored state.
    if (CurrentState() != game::BuildingState::Destroyed) SetTiles();
}

void TilemapChanger::CompleteWork() {
    // Painted first so that the animation has tiles to scale. Its callback is empty: the step
    // completes without waiting for the pop-in.
    SetTiles();
    BuildingHelper::AnimateTiles(tilemap.Get(), GetTilePositions(), timeAnimation, delayAnimation,
                                 platform::Delegate<void()>());
    ABuilding::CompleteWork();
}

void TilemapChanger::SetTiles() {
    if (!tilemap) return;
    for (const TilemapChangerData& entry : tilesData)
        for (const platform::Vector3Int cell : entry.tilePositions) tilemap->SetTile(cell, entry.tile);
}

// Entries {A, B} and {B, C} give A, B, C, so the shared cell B is animated once.
std::vector<platform::Vector3Int> TilemapChanger::GetTilePositions() const {
    std::vector<platform::Vector3Int> cells;
    for (const TilemapChangerData& entry : tilesData)
        for (const platform::Vector3Int cell : entry.tilePositions)
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    return cells;
}

void TilemapChanger::OnRemap(platform::ObjectRemap& remap) {
    Building::OnRemap(remap);
    remap.Remap(tilemap);
}

}  // namespace game
