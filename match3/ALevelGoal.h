#pragma once
// A level goal as the board core sees it: whether it is complete and what it collects.

#include "board/contents/ALiveContent.h"

namespace game {

class AEffect;

class ALevelGoal : public ALiveContent {
public:
    // The flight a collected content takes to the goal; none when the goal collects nothing.
    platform::Handle<AEffect> collectionEffect;

    virtual bool IsComplete() { return false; }
    virtual bool CanCollectIt(ASlotContent* content) {
        (void)content;
        return false;
    }
};

}  // namespace game
