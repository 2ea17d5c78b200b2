#pragma once
// The jump block as the riddle's target search sees it: a block that holds the chip of its slot.
// Until the block's own behaviour is built it only stands in the slot, and the search passes
// over the chips inside it.

#include "board/contents/SlotContents.h"

namespace game {

class JumpBlock : public ABlock {
public:
    bool CanItContainChip() const override { return true; }
};

}  // namespace game
