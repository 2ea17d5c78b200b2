#pragma once
// The concrete spawner kinds: the simple and energy spawners; the old toolboxes, whose drops
// arrive covered; the event spawner, which drops from one chain of its grade's table, chosen
// by the timed one-time-spawner activity; and the rewards spawner, a dispenser of queued
// reward items, saved under "rewards", which counts a reward only once its fly-in arrived.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/MergeRecords.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}

namespace game {

class CollectionEffect;

// Differs from the base only in being selectable.
class SimpleSpawner : public ASpawner {
public:
    bool IsSelectable() const override { return true; }
};

// The energy listener charges no energy for its drops.
class EnergySpawner : public ASpawner {
public:
    bool IsSelectable() const override { return true; }
};

// Never merges and shows no grade mark; its drops arrive under a cover.
class AOldSpawner : public ASpawner {
public:
    bool IsSelectable() const override { return true; }
    bool IsMergable() const override { return false; }
    void UpdateGradeIndicator() override {}
    AMergeContent* DropItem(AMergeContent* prefab, int32_t layer, game::Slot* target) override;
};

class OldToolboxSpawner : public AOldSpawner {};
class OldCleanerToolboxSpawner : public AOldSpawner {};
class OldCommodeToolboxSpawner : public AOldSpawner {};
class OldDeskToolboxSpawner : public AOldSpawner {};
class OldGardenToolboxSpawner : public AOldSpawner {};

class EventSpawner : public ASpawner {
public:
    int32_t ProbabilityIndex() const { return _probabilityIndex; }
    // Per chain name, its entries of the grade's table, chains in order of first sight.
    const platform::Dictionary<std::string, std::vector<ElementProbabilityData>>& GeneratedProbabilities() const {
        return _generatedProbabilities;
    }

    // Chooses the chain group to drop from. The groups are rebuilt from the current grade's
    // table; an index past them takes the last group (-1 without any).
    void SetProbabilityIndex(int32_t index);
    // Appends each entry to the group of its chain name: the longest beginning of its name
    // followed by "Element" or "Spawner", or the empty name.
    void SplitProbabilities(const std::vector<ElementProbabilityData>& list);
    static std::string ChainName(std::string_view itemName);

    bool IsSelectable() const override { return true; }
    AMergeContent* SpawnPrefab(int32_t& layerIndex) override;

private:
    int32_t _probabilityIndex = 0;
    platform::Dictionary<std::string, std::vector<ElementProbabilityData>> _generatedProbabilities;
};

class MerchantsVanSpawner : public EventSpawner {};

// No grade data: it never refreshes, charges or mutates.
class RewardsSpawnerConfiguration : public SpawnerConfiguration {
public:
    using SpawnerConfiguration::GetData;
    const SpawnData* GetData(int32_t layer) const override;
    void CheckData(ASpawner* spawner) override { (void)spawner; }
    bool IsPermanent(int32_t layerIndex) const override;
};

class RewardsSpawner : public ASpawner {
public:
    static constexpr std::string_view QueueDataKey = "rewards";
    static constexpr std::string_view HintRewardTrigger = "HintRewardSpawner";

    // The rewards in arrival order.
    class RewardsQueue {
    public:
        std::vector<ItemData> Rewards;

        void Add(ItemData item) { Rewards.push_back(std::move(item)); }
        // Removes and gives the first reward; none when empty.
        std::optional<ItemData> Next();
        int32_t Count() const { return static_cast<int32_t>(Rewards.size()); }
        bool IsEmpty() const { return Count() < 1; }

        PLAT_RECORD(RewardsQueue, F(Rewards))
    };

    RewardsQueue Queue;
    // Designer value: the template of the fly-in effect.
    platform::Handle<CollectionEffect> _collectionEffect;

    RewardsSpawner() = default;
    // A copy has its own, empty list of flights.
    RewardsSpawner(const RewardsSpawner& o);

    void AddToQueue(const std::string& name, int32_t layer, bool updateCounter);
    // Queues the reward and flies its icon from `from` to the spawner; it counts once arrived.
    void AddToQueueAnimated(platform::Vector3 from, const platform::Ref<platform::Sprite>& resourceIcon,
                            const std::string& name, int32_t layer, const std::string& sortingLayer);
    // Queued rewards whose fly-in has arrived.
    int32_t GetCurrentDropsCount() const;
    int32_t InAirCount() const { return static_cast<int32_t>(_inAir.size()); }
    void UpdateDropsCounter();

    bool IsSelectable() const override { return true; }
    bool IsStorable() const override { return false; }
    std::string_view _activityAnimationTrigger() const override { return HintRewardTrigger; }
    bool showActivityAnimation() const override { return true; }
    bool HasDrops() const override { return GetCurrentDropsCount() > 0; }
    int32_t GetLeftDropCount() const override { return GetCurrentDropsCount(); }

    AMergeContent* SpawnPrefab(int32_t& layerIndex) override;
    void UpdateState() override;
    void SetAutoDrop() override {}
    void UpdateRuntimeData() override;
    void TryStartAutoCooldown() override {}
    void UpdateGradeIndicator() override {}
    void Initialize() override;
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void Discolorize(bool isOn) override;
    void SaveActualDataTo(SlotContent& data) override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Arrived(CollectionEffect* effect);

    std::vector<platform::Handle<CollectionEffect>> _inAir;
};

}  // namespace game
