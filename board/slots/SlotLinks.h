#pragma once
// What a cell asks of the topology pieces linked to it: the teleport through it, the moving
// platform carrying it or passing over it, and the view that draws it as part of a platform.
// The field topology features implement these and link themselves to the cells while live.

#include <vector>

#include "platform/scene/Handle.h"

namespace game {

class Slot;

class SlotTeleport {
public:
    // A chip is on its way through.
    virtual bool IsTeleporting() const = 0;
    // The cell chips come out of; none while unset.
    virtual Slot* ExitSlot() const = 0;
    // Sends the entrance's chip through when it may go now.
    virtual bool TryTeleportChip() = 0;

protected:
    ~SlotTeleport() = default;
};

class SlotPlatform {
public:
    // The cells it carries, head first.
    virtual const std::vector<platform::Handle<Slot>>& CarriedSlots() const = 0;

protected:
    ~SlotPlatform() = default;
};

class PlatformSlotView {
public:
    // Remembers the cell and links itself to it.
    virtual void Initialize(Slot* slot) = 0;
    // Called by the cell when a platform starts or stops carrying it.
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    // Called by the cell's border refresh.
    virtual void UpdateBorders() = 0;

protected:
    ~PlatformSlotView() = default;
};

}  // namespace game
