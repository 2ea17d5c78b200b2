#pragma once
// A teleport as falling and the strikes' aim see it: a chip in the entrance slot (the modifier's
// own slot) is carried to the exit slot, from where it keeps falling. The teleport implements it.

#include "board/contents/SlotContents.h"
#include "board/slots/SlotLinks.h"
#include "platform/base/Event.h"

namespace game {

class FallPortal : public ASlotModifier, public SlotTeleport {
public:
    // A wall at the entrance's fall or across the exit's incoming side stops chips passing.
    virtual bool IsBlockedByWall() const = 0;

    // Shared by every teleport: raised when the field has settled after a move. Nothing listens
    // to it yet.
    static platform::Event<>& OnMovesMadeEvent();
};

}  // namespace game
