#pragma once
// The carpet as the explosions see it: a slot modifier whose first copy on the scene holds the
// spreading rules for the whole field. Until the carpet feature itself is built it lets nothing
// spread, so the blasts that ask it change nothing.

#include <vector>

#include "board/contents/SlotContents.h"

namespace game {

class Slot;

class Carpet : public ASlotModifier {
public:
    // The carpet that runs the field-wide spreading; none once it is destroyed.
    static Carpet* MainInstance();
    static void set_MainInstance(Carpet* carpet);

    // Whether carpet may spread onto the slot.
    virtual bool CanSpread(game::Slot* slot);
    // Spreads over the slots that may take it; missing slots (none) are passed over.
    virtual void TrySpread(const std::vector<game::Slot*>& slots);
    // Lays carpet over the slots; with checkExistence only when one of them already has it.
    virtual void ProcessSpreading(const std::vector<game::Slot*>& slotsToSpread, bool checkExistence);
};

}  // namespace game
