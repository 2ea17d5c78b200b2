#pragma once
// The base of the contents that play a match-3 level's end-of-level bonus: the rule emits one
// when the level is won and runs its Logic while IsComplete is false.

#include "board/contents/ALiveContent.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class TapToContinue;

class CompleteBonus : public ALiveContent {
public:
    // The tap that lets the player cut the bonus short.
    const platform::Handle<TapToContinue>& ForceCompletion() const { return _forceComplete; }

    virtual platform::Routine Logic() = 0;
    virtual bool IsComplete() = 0;

protected:
    platform::Handle<TapToContinue> _forceComplete;
};

}  // namespace game
