#pragma once
// The carpet as the specials see it: a special set off from a carpeted cell lays carpet on the
// cells it hits. The carpet obstacle implements it; the first one in use holds the spreading
// rules for the whole field.

#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {

class Slot;

class SpreadingCarpet : public ASlotModifier {
public:
    // The carpet that runs the field-wide spreading; none once it is destroyed.
    static SpreadingCarpet* Main() { return platform::StaticState<MainCarpet>::Get().carpet.Get(); }
    static void set_Main(SpreadingCarpet* carpet) {
        platform::StaticState<MainCarpet>::Get().carpet = platform::Handle<SpreadingCarpet>(carpet);
    }

    // Whether carpet may spread onto the slot.
    virtual bool CanSpread(game::Slot* slot) = 0;
    // Spreads over the slots that may take it; missing slots (none) are passed over.
    virtual void TrySpread(const std::vector<game::Slot*>& slots) = 0;

private:
    struct MainCarpet {
        platform::Handle<SpreadingCarpet> carpet;
    };
};

}  // namespace game
