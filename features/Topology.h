#pragma once
// Teleports, moving platforms and moving-field views as the slots see them.

#include <vector>

#include "board/Fwd.h"
#include "platform/scene/Handle.h"

namespace game {

class Teleport {
public:
    virtual ~Teleport() = default;
    // Moving a chip right now.
    bool isTeleporting = false;
    // The exit cell.
    platform::Handle<Slot> target;
    virtual bool TryTeleportChip() { return false; }
};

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
