// The rule's rewards for a merge: the bubble that may drop next to the result.
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "merge/IMergeTutorials.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/contents/MergeElements.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

BubblesBehaviour& MergeDragRule::BubblesBehaviour() {
    if (!_bubblesBehaviour) {
        // The merge controller sets the gate when it creates the session; without it no
        // bubble drops.
        _bubblesBehaviour = platform::MakeRef<game::BubblesBehaviour>(this, &_resourceBubbleProbabilityMap);
    }
    return *_bubblesBehaviour;
}

void MergeDragRule::DropRewardForMerge(AMergeContent* first, AMergeContent* second, AMergeContent* result) {
    if (!result || dynamic_cast<AResource*>(result) || dynamic_cast<AChestSpawner*>(result)) return;
    if (IMergeTutorials* tutorials = IMergeTutorials::Of(*RunTimeInstance()); tutorials && tutorials->HasActiveStep()) return;
    auto field = FieldAssistant();
    const platform::Vector3 p = result->Position();
    if (!field || !field->FindNearestSlot({p.x, p.y}, &MergeDragRule::EmptySlotCondition)) return;
    CollectionsManager* collections = GetCollectionsManager();
    bool isLast = false;
    if (!collections || collections->GetNumberInCollection(result->name(), result->Layer(), isLast) <= 1) return;
    BubblesBehaviour().TryDropBubble(first, second, result);
}

}  // namespace game
