#pragma once
// The coin counter view of the board's coin display, as the board core uses it: it bounces its
// coin icon when a coin reaches it. The bounce itself is the merge screen's.

#include "platform/scene/Component.h"

namespace game {

class CoinsCounter : public platform::Behaviour {
public:
    virtual void PlayBounceEffect() {}
};

}  // namespace game
