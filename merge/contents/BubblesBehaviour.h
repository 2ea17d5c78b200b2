#pragma once
// The bubble dropper of a merge board session: after each merge it may drop a standard bubble
// (a copy of the merge result) or a resource bubble (a drawn resource element) next to the
// result. Owned by the merge rule.

#include <cstdint>
#include <vector>

#include "board/data/MergeRecords.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class MergeDragRule;

class BubblesBehaviour {
public:
    // Seconds a standard bubble holds its item.
    static constexpr int32_t StandartBubbleLifetimeSeconds = 60;

    // `resourceBubbleProbabilityMap` is the rule's own table and must outlive the dropper.
    BubblesBehaviour(MergeDragRule* rule, const std::vector<ContentData>* resourceBubbleProbabilityMap);

    void SetAvailabilityConditionsCheck(platform::Delegate<bool()> callback) {
        _externalBubblesAvailabilityConditionsMet = std::move(callback);
    }
    void SetCumulationTime(int32_t seconds) { _bubblesCumulationSeconds = seconds; }
    int32_t CumulationSeconds() const { return _bubblesCumulationSeconds; }

    // After `first` and `second` merged into `result`: whether a bubble was dropped.
    bool TryDropBubble(AMergeContent* first, AMergeContent* second, AMergeContent* result);
    // The next standard-bubble attempt skips the chance roll.
    void ForceNextStandartBubble() { _nextStandartBubbleForced = true; }
    bool IsNextStandartBubbleForced() const { return _nextStandartBubbleForced; }

    // Uses up a pending force when it applies.
    float GetStandartBubbleDropChance(AMergeContent* result);
    // 0 (lifetime 0) for a grade the table does not list.
    float GetResourceBubbleDropChance(int32_t grade, int32_t& lifetime);

private:
    bool TryDropStandartBubble(AMergeContent* first, AMergeContent* second, AMergeContent* result);
    bool TryDropResourceBubble(AMergeContent* result);
    bool IsCumulative(AMergeContent* item) const;

    platform::Handle<MergeDragRule> _rule;
    const std::vector<ContentData>* _resourceBubbleProbabilityMap = nullptr;
    platform::Delegate<bool()> _externalBubblesAvailabilityConditionsMet;
    int32_t _bubblesCumulationSeconds = 0;
    int32_t _emptySlotsCount = 0;
    bool _nextStandartBubbleForced = false;
};

}  // namespace game
