#pragma once
// The booster logic objects as the board core sees them: one copy per use, set up, then its
// routine runs until the booster has acted or was cancelled.

#include "board/contents/ALiveContent.h"
#include "platform/loop/Routine.h"

namespace game {

class ABooster : public ALiveContent {
public:
    // One use: confirms once targets are chosen, reports itself used once it has acted, and
    // sets the booster service's LastBoosterWasCanceled at its end.
    virtual platform::Routine Logic() = 0;
};

class AMultipleUseBooster : public ABooster {
public:
    // Read by the routine at its next step: a cancel during the work does not stop it.
    void Cancel() { _canceled = true; }
    bool IsCanceled() const { return _canceled; }
    // Every copy starts uncancelled.
    void Initialize() override { _canceled = false; }

protected:
    bool _canceled = false;
};

}  // namespace game
