#pragma once
// Teleports, moving platforms and moving-field views as the slots see them.

#include <vector>

#include "board/Fwd.h"
#include "platform/base/Event.h"
#include "platform/base/StaticState.h"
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
    // Least form: no wall stops a teleport yet.
    virtual bool IsBlockedByWall() const { return false; }

    // Shared by every teleport: raised when the field has settled after a move. Least form:
    // no teleport listens yet.
    static platform::Event<>& OnMovesMadeEvent() { return platform::StaticState<Events>::Get().movesMade; }

private:
    struct Events {
        platform::Event<> movesMade;
    };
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
