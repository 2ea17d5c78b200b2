#include "match3/Falling.h"

#include "board/contents/AChip.h"
#include "board/slots/Slot.h"
#include "platform/log/Log.h"

namespace game {

void Falling::QueueToFill(Slot* slot) {
    SlotsToFill.push_back(platform::Handle<Slot>(slot));
}

void Falling::AddFalling(AChip* chip) {
    if (!chip) return;
    if (chip->IsDestroying()) platform::Debug::LogError("ADDED DESTROYING CHIP !!!", chip->gameObject());
    FallingChips.Add(platform::Handle<AChip>(chip));
}

void Falling::RemoveFalling(AChip* chip) {
    if (chip) FallingChips.Remove(platform::Handle<AChip>(chip));
}

void Falling::AddContentToGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker) {
    if (slot) slot->LockGravity(reason, locker);
}

void Falling::RemoveContentFromGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker) {
    if (!slot) {
        platform::Debug::LogError("NO SLOT!!!");
        return;
    }
    slot->UnlockGravity(reason, locker);
    if (slot->IsGravityLocked()) return;
    QueueToFill(slot);
    slot->TryFillWaitingForUnlock();
}

}  // namespace game
