/*
 * Declares a countdown goal fed by the item-flight event rather than by destroyed contents.
 * Initialize subscribes and OnKill unsubscribes, while SetInfo supplies the count. The count
 * changes only on landing, but the completion checks also look at candies still flying.
 */
#pragma once
// The goal of the candies magic hats send: it counts them on landing and, at its last, tells
// every hat to stop.

#include <cstdint>
#include <vector>

#include "match3/goals/CollectionGoal.h"

namespace game {

class ParticleEffect;

class MagicHatGoal : public CollectionGoal {
public:
    MagicHatGoal() = default;
    MagicHatGoal(const MagicHatGoal& o);

    platform::Handle<ParticleEffect> _arriveEffect;

    bool CanBePlacedOnTheField() const override { return false; }
    void Initialize() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    void ItemSpawnHandler(ALiveContent* content);

    bool IsComplete() override;
    bool CanCompleteNow(ASlotContent* content) override;
    // No board content is collected directly; candies reach this goal through ItemSpawnHandler.
    bool CanCollectIt(ASlotContent* content) override {
        (void)content;
        return false;
    }
    int32_t EvaluateContent(ASlotContent* content) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;

    int32_t CurrentCount() const { return _currentCount; }
    int32_t TotalCount() const { return _totalCount; }

private:
    void Arrived(StrikeEffect* effect);
    void Land();

    int32_t _totalCount = 0;
    // Candies still to land, including those already in flight.
    int32_t _currentCount = 0;
    // True while subscribed, so that subscribing and unsubscribing stay paired.
    bool _listening = false;
};

}  // namespace game
