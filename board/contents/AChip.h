#pragma once
// The base of chips as the slot code needs it: a slot content with a mover. The chip's own
// rules (matching, falling, flashing) build on this.

#include "board/contents/ASlotContent.h"
#include "board/contents/ChipMover.h"
#include "platform/base/Ref.h"

namespace game {

class AChip : public ASlotContent {
public:
    AChip() = default;
    // A copy gets a mover of its own.
    AChip(const AChip& o) : ASlotContent(o) {}

    ChipMover& Mover() { return *_mover; }
    void set_Mover(platform::Ref<ChipMover> mover) { _mover = std::move(mover); }

    platform::Ref<SlotContent> Parse() override;

private:
    platform::Ref<ChipMover> _mover = platform::MakeRef<ChipMover>();
};

}  // namespace game
