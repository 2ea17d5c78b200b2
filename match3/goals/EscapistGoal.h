#pragma once
// The goal of the escapists freed from their ground: it counts them when they land on its
// counter, not when their chips break.

#include <cstdint>
#include <vector>

#include "match3/goals/CollectionGoal.h"

namespace game {

class EscapistGoal : public CollectionGoal {
public:
    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    void SubscribeOnDestroy() override;
    void UnsubscribeDestroy() override;
    // Flies an escapist to the counter; it does not ask whether the goal is complete.
    void ItemFly(ALiveContent* content);

    bool IsComplete() override;
    bool CanCompleteNow(ASlotContent* content) override;
    bool CanCollectIt(ASlotContent* content) override;
    // Never below 0, though more escapists than asked may land.
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;
    bool IsFailed() override { return false; }

    int32_t CurrentCount() const { return _currentCount; }
    int32_t TotalCount() const { return _totalCount; }

private:
    void Arrived(StrikeEffect* effect);
    void Land();

    int32_t _currentCount = 0;
    int32_t _totalCount = 0;
};

}  // namespace game
