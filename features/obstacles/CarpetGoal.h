#pragma once
// The goal of laying carpet, as the target choice of strikes sees it. The least form counts
// nothing and values no slot.

#include <cstdint>

#include "match3/ALevelGoal.h"

namespace game {

class Slot;

class CarpetGoal : public ALevelGoal {
public:
    // How much a strike that carries carpet gains by reaching the slot.
    virtual int32_t EveluateSlot(game::Slot* slot) {
        (void)slot;
        return 0;
    }
};

}  // namespace game
