#pragma once
// A teleport as falling and the strikes' aim see it: a chip in the entrance slot (the modifier's
// own slot) is carried to the exit slot, from where it keeps falling. The teleport implements it.

#include "board/contents/SlotContents.h"
#include "platform/base/Event.h"

namespace game {

class Slot;

class FallPortal : public ASlotModifier {
public:
    // None while the portal has no valid target.
    virtual game::Slot* ExitSlot() const = 0;
    // True when a teleport was started; every refusal is silent.
    virtual bool TryTeleportChip() = 0;
    virtual bool IsBlockedByWall() const = 0;

    // Shared by every teleport: raised when the field has settled after a move. Nothing listens
    // to it yet.
    static platform::Event<>& OnMovesMadeEvent();
};

}  // namespace game
