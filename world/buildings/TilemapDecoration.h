#pragma once
// A decoration whose variants are tiles: every variant paints one tile over the same cells of a
// tile map, previewed with a punch of each cell and set with the cells popping in one by one.
// The painted tiles are not saved; a restore repaints the saved variant's tile.

#include <cstdint>
#include <vector>

#include "platform/math/Vectors.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "world/CustomizableState.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/DecorationSaveData.h"

namespace platform {
class Tilemap;
}  // namespace platform

namespace game {

class DecorationIcon;

class TilemapDecoration : public ABuilding, public Customizable {
public:
    TilemapDecoration() = default;
    // A copy keeps the designer's fields; its record and indicator are its own.
    TilemapDecoration(const TilemapDecoration& o);

    // Designer-set.
    std::vector<Meta::World::TileMapCustomizableState> states;
    // May be empty.
    platform::Handle<DecorationIcon> icon;
    platform::Handle<platform::Tilemap> tilemap;
    std::vector<platform::Vector3Int> tiles;
    // Seconds: one cell's tween, and the delay between two cells.
    float timeAnimation = 0.15f;
    float delayAnimation = 0.05f;
    int32_t vibratoAnimation = 1;
    float elasticyAnimation = 0.0f;
    platform::Vector2 previewScaleAnimation{0.3f, 0.2f};
    platform::Vector3 _indicatorPosition;

    platform::Vector3 IndicatorPosition() const { return _indicatorPosition; }
    void set_IndicatorPosition(const platform::Vector3& value) { _indicatorPosition = value; }

    void DoAwake() override;
    // The 2D collider's bounds, or an empty box at the origin.
    platform::Bounds GetBounds() const override;
    // The step's end: the variant painted, its cells popped in, the minions released after.
    void FinishWork(int32_t state) override;
    // A Destroyed state leaves the scene's tiles alone and keeps no record.
    void ApplyData(const BuildingSaveData& data) override;
    using ABuilding::ApplyData;

    // Customizable, in its order.
    bool GetIndicator(platform::Handle<IndicatorView>& view) override;
    void SetPreview(int32_t number) override;
    void SetView(int32_t number) override;
    // Finish follows one pop's length after the last cell starts, on the unscaled clock.
    void SetViewWithAnimation(int32_t number) override;
    void Finish() override;
    std::vector<bool> GetCustomizableStates() override;
    int32_t GetUnlockedStates() override;
    const Meta::World::BaseCustomizableState* GetState(int32_t number) override;
    platform::Sprite* GetStateIcon(int32_t stateNumber) override;

    virtual void OnClick() {}
    virtual void OnLongClick();
    virtual bool CanLongClick();

    void UpdateIcon();
    // Paints variant n's tile into every cell in one batch; a number outside the variants paints
    // nothing.
    void EnableView(int32_t number);

    // Setting up the cells; not used during play.
    platform::Tilemap* GetTilemap() const { return tilemap.Get(); }
    const std::vector<platform::Vector3Int>& GetTiles() const { return tiles; }
    // Appends a cell not listed yet.
    void AddTile(platform::Vector3Int cell);
    bool ContainTile(platform::Vector3Int cell) const;
    void RemoveTile(platform::Vector3Int cell);

    // The record the saver keeps; null until one is bound or restored.
    DecorationSaveData* Data() const { return _data; }
    void set_Data(DecorationSaveData* data) { _data = data; }

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    DecorationSaveData* _data = nullptr;
    // Holds a restored record when no saver's record is bound.
    DecorationSaveData _restored;
    platform::Handle<IndicatorView> _indicator;
};

}  // namespace game
