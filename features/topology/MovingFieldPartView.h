#pragma once
// A slot's look as a part of a moving platform, switched on while a platform carries the slot.

#include "board/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {

class MovingFieldPartView {
public:
    virtual ~MovingFieldPartView() = default;
    virtual void SetSlot(Slot* slot) { _slot = platform::Handle<Slot>(slot); }
    virtual void TurnOn() {}
    virtual void TurnOff() {}
    virtual void UpdateBorders() {}

protected:
    platform::Handle<Slot> _slot;
};

}  // namespace game
