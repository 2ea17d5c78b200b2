#pragma once
// The merge board's rule as its neighbours see it so far: it is told of the player's
// successful actions, holds the merge chains and tells what a resource element gives. The
// rule's own play comes with the drag rule.

#include <cstdint>

#include "match3/LevelRule.h"
#include "merge/MergeEnums.h"
#include "platform/base/Ref.h"

namespace game {

class ASlotContent;
class CollectionsManager;

class MergeDragRule : public LevelRule {
public:
    virtual void RegisterSuccessAction(UserAction action) { (void)action; }
    // Made on first use; a copy made afterwards shares its template's.
    CollectionsManager* GetCollectionsManager();
    // What a resource element of this grade gives when collected; 0 until the tables come.
    virtual int32_t GetResourceCount(ASlotContent* content) {
        (void)content;
        return 0;
    }

private:
    platform::Ref<CollectionsManager> _collectionsManager;
};

}  // namespace game
