#pragma once
// A building whose completed step paints fixed tiles into fixed cells of a tile map and pops
// them in one by one. The painted tiles are not saved: a restore repaints them all once a step
// was completed.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "world/buildings/Building.h"

namespace platform {
class TileBase;
class Tilemap;
}  // namespace platform

namespace game {

struct TilemapChangerData {
    std::vector<platform::Vector3Int> tilePositions;
    platform::Ref<platform::TileBase> tile;
};

class TilemapChanger : public Building {
public:
    TilemapChanger() = default;
    TilemapChanger(const TilemapChanger& o) = default;

    std::vector<TilemapChangerData> tilesData;
    platform::Handle<platform::Tilemap> tilemap;
    // Seconds: one cell's pop, and the delay between two cells.
    float timeAnimation = 0.15f;
    float delayAnimation = 0.05f;

    // Repaints the tiles without animation once some step was completed.
    void ApplyData(const BuildingSaveData& data) override;
    using Building::ApplyData;
    // Paints the tiles, pops their cells in, then completes the step.
    void CompleteWork() override;
    // Entry by entry, cell by cell: a later entry wins a cell it shares with an earlier one.
    void SetTiles();
    // Every cell of the entries once, where it first appears.
    std::vector<platform::Vector3Int> GetTilePositions() const;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
