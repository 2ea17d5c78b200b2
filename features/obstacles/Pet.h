#pragma once
// A pet of the moving ways as the carpet sees it: a block that walks the field, so carpet
// judges it apart from the blocks that stand still. The pet itself comes with the moving ways.

#include "board/contents/SlotContents.h"

namespace game {

class Pet : public ABlock {
public:
    // A pet fills its cell.
    bool CanItContainChip() const override { return false; }
};

}  // namespace game
