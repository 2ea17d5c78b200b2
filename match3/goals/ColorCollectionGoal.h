/*
 * Declares a goal whose progress is held in three places that have to agree: the original numbers,
 * the remaining numbers, and the flights still on their way. What is open for a key is its
 * remaining number minus its flights. Both terms fall together when a flight lands, so decisions
 * made during a flight stay right after it.
 */
#pragma once
// Goals that collect coloured contents against one number per colour, or against one shared
// number that any colour fills (the Universal key).

#include <cstdint>
#include <utility>
#include <vector>

#include "board/data/ItemColor.h"
#include "match3/ALevelGoal.h"

namespace game {

class StrikeEffect;
class TargetCounterColor;

class ColorCollectionGoal : public ALevelGoal {
public:
    // Colour keys with their counts, in the order the keys were added.
    using ColorCounts = std::vector<std::pair<ItemColor, int32_t>>;

    // The prefab for the counters. Without it CreateCounters returns an empty list, but the goal
    // still counts.
    platform::Handle<TargetCounterColor> Counter;
    // Contents are compared with this through EqualContent; when it is empty, nothing is
    // collected.
    platform::Handle<ASlotContent> target;
    // What is left to collect, with contents still in flight included.
    ColorCounts ColorTarget;
    // The numbers as SetInfo read them; collecting does not lower them, so they serve as totals
    // for display.
    ColorCounts StaticColorTarget;

    // The editor's question stays visible beside the board's.
    using ALevelGoal::CanCollectIt;

    ColorCollectionGoal() = default;
    ColorCollectionGoal(const ColorCollectionGoal& o);

    static int32_t Get(const ColorCounts& counts, ItemColor key);
    bool IsUniversalColor() const { return _isUniversalColor; }
    int32_t InAir(ItemColor key) const;
    int32_t InAir() const { return static_cast<int32_t>(_collectionEffects.size()); }
    TargetCounterColor* CounterOf(ItemColor key) const;

    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    std::vector<platform::Handle<TargetCounter>> CreateCounters() override;
    platform::Handle<TargetCounter> GetCounterPrefab() override;
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    bool HasFlyingItems() override { return !_collectionEffects.empty(); }
    bool IsComplete() override;
    bool IsFailed() override { return false; }
    bool CanCompleteNow(ASlotContent* content) override;
    bool CanCollectIt(ASlotContent* content) override;
    bool WillBeReachedOnThisTurn(ASlotContent* content) override;
    void MarkAsWillBeReached(ASlotContent* content) override;
    void ClearWillBeReachedData() override { _willBeReachedData.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;

private:
    // The key is fixed at launch, so that the arrival lowers the right number without needing the
    // destroyed content.
    struct Flight {
        platform::Handle<StrikeEffect> effect;
        ItemColor key;
    };

    ItemColor KeyOf(ASlotContent* content) const;
    // True when the flights already cover what is left, and also for a key without an entry, since
    // 0 minus 0 is below 1.
    bool EnoughInAir(ItemColor key) const { return Get(ColorTarget, key) - InAir(key) < 1; }
    void Lower(ItemColor key);
    void OnSlotContentPrepareToDestroy(ASlotContent* content);
    void OnFlightArrived(StrikeEffect* effect);

    std::vector<std::pair<ItemColor, platform::Handle<TargetCounterColor>>> _colorCounters;
    std::vector<Flight> _collectionEffects;
    bool _isUniversalColor = false;
    std::vector<ItemColor> _willBeReachedData;
};

// These two add no members; they only give the same counting distinct types.
class CrateGoal : public ColorCollectionGoal {};
class SimpleChipGoal : public ColorCollectionGoal {};

}  // namespace game
