#pragma once
// The tutorial finger as the board's selection sees it so far: it announces how many slots it
// engages. The finger itself comes with the board tutorials.

#include "platform/base/Event.h"
#include "platform/base/StaticState.h"

namespace game {

class DialogueFinger {
public:
    static platform::Event<int>& EngagedSlotsChanged() { return platform::StaticState<Events>::Get().engagedSlotsChanged; }

private:
    struct Events {
        platform::Event<int> engagedSlotsChanged;
    };
};

}  // namespace game
