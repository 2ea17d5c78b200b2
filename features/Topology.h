#pragma once
// Moving platforms and moving-field views as the slots see them. Teleports live in
// features/topology/Teleport.h.

#include <vector>

#include "board/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {

class MovingPlatform {
public:
    virtual ~MovingPlatform() = default;
    // The slots the platform carries.
    std::vector<platform::Handle<Slot>> Slots;
};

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
