#pragma once
// A chest: tapped once to start opening (one timed chest opens at a time, on the board or in
// the inventory), it opens after its grade's time in game seconds, or at once for gems, and
// then hands out the set it was given, one item per tap, until it is empty and disappears.
// Its opening state is saved with the board under "drops".

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "merge/contents/ASpawner.h"
#include "merge/contents/ChestConfiguration.h"

namespace game {

class AChestSpawner : public ASpawner {
public:
    static constexpr std::string_view DropDataKey = "drops";

    ChestConfiguration* ChestConfig() const;
    const std::optional<DropData>& DropRuntimeData() const { return _dropRuntimeData; }
    float SecondsToOpen() const { return _secondsToOpen; }
    bool IsWaiting() const { return !_dropRuntimeData.has_value(); }

    // Starts opening at `layer`: the set is generated and the timer runs from now.
    void SetDropsRuntimeData(int32_t layer);
    // A timed chest on the board, or one in the inventory, is opening.
    bool IsAnyChestOpening();
    // The saved chest was stored while opening.
    static bool IsOpening(SlotContent* content);

    int32_t SpeedUpPrice() const override;
    bool IsMergable() const override;
    bool IsSelectable() const override { return true; }
    bool HasDrops() const override;
    int32_t GetLeftDropCount() const override;
    bool CanMutateByTap() const override { return false; }

    AMergeContent* TapSpawn(int32_t& layerIndex, const ItemData* predefinedDropData) override;
    AMergeContent* SpawnPrefab(int32_t& layerIndex) override;
    void SpeedUp(bool forFree) override;
    void Freeze() override;
    int32_t GetTimeLeftFromData(SlotContent* content) override;
    void UpdateState() override;
    void SetAutoDrop() override {}
    void SetRuntimeData(SlotContent* info) override;
    void UpdateRuntimeData() override;
    void TryStartAutoCooldown() override {}
    void Downgrading(game::Slot* slot) override { (void)slot; }
    void Mutation(game::Slot* slot) override { (void)slot; }
    void UpdateGradeIndicator() override;

    platform::Ref<platform::Sprite> GetIcon(int32_t layerIndex) override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    void OnChangeLayer(int32_t layer) override;
    void SaveActualDataTo(SlotContent& data) override;
    void OnKill() override;

private:
    // Game seconds since the opening started.
    float ElapsedSeconds();

    std::optional<DropData> _dropRuntimeData;
    float _secondsToOpen = 0.0f;
};

// The chest kinds differ only in their type.
class CrystalBoxSpawner : public AChestSpawner {};
class GoldChest : public AChestSpawner {};
class GoldenBoxSpawner : public AChestSpawner {};
class LevelChest : public AChestSpawner {};
class MonsterChest : public AChestSpawner {};
class MysticalChestSpawner : public AChestSpawner {};
class SilverBoxSpawner : public AChestSpawner {};
class SilverChest : public AChestSpawner {};

}  // namespace game
