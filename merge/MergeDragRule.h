#pragma once
// The merge board's rule as the board core sees it: it is told of the player's successful
// actions. The rule's own handling of them is the merge board's.

#include "match3/LevelRule.h"
#include "merge/MergeEnums.h"

namespace game {

class MergeDragRule : public LevelRule {
public:
    virtual void RegisterSuccessAction(UserAction action) { (void)action; }
};

}  // namespace game
