#pragma once
// The octopus block as the target choice of strikes sees it. The least form has no fuzes yet.

#include "board/contents/SlotContents.h"

namespace game {

class Slot;

class Octopus : public ABlock {
public:
    bool CanItContainChip() const override { return false; }
    // Whether the cell still has a fuze that has not burnt.
    virtual bool HasFuzeAt(game::Slot* slot) {
        (void)slot;
        return false;
    }
};

}  // namespace game
