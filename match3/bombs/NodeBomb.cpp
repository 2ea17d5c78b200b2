/*
 * Runs a bomb's whole mix as one coroutine. Explode stores the reason and goes through Destroy,
 * and Destroying awaits the same Mixing that a swap uses, just without a partner. Mixing holds the
 * slot under the bomb, awaits ProcessMix, fires the attendant match's spawn callback and lets the
 * slot go, while OnKill does the clean-up for a mix that is cut short.
 */
#include "match3/bombs/NodeBomb.h"

#include <string>

#include "board/contents/Presentation.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

void NodeBomb::Explode(game::HitReason reason) {
    set_HitReason(reason);
    Destroy();
}

platform::Routine NodeBomb::Destroying() {
    platform::Handle<NodeBomb> self(this);
    set_IsDestroying(true);
    co_yield Mixing(nullptr);
    while (self && !self->FreeInPool && self->Animator && !self->Animator->IsComplete()) co_yield nullptr;
}

platform::Routine NodeBomb::Mixing(AChip* secondChip) {
    platform::Handle<NodeBomb> self(this);
    platform::Handle<AChip> partner(secondChip);

    game::Slot* mixSlot = nullptr;
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    platform::Ref<game::SlotManager> slots = RunTimeInstance() ? SlotManager() : nullptr;
    if (field && slots) mixSlot = slots->GetActiveSlot(field->PosToCoord(transform()->position()));
    if (mixSlot) {
        // There is room for one held slot, so a hold left from an earlier mix is given back before
        // the new one is stored.
        ReleaseMixSlot();
        _mixSlot = platform::Handle<game::Slot>(mixSlot);
        Falling::Hold(*this, mixSlot, Falling::LockReason::Destroying, this);
        if (Slot() != mixSlot) mixSlot->set_Chip(this);
    } else {
        // A bomb mixed away from the field (a booster's, say) has no slot to hold; the mix
        // still plays.
        platform::Debug::LogError("Node bomb " + name() + " mixes with no active slot under it");
    }

    co_yield ProcessMix(partner.Get());
    // The bomb may have been killed during the mix; OnKill has then released the slot and dropped
    // the match, so nothing is left to do here.
    if (!self || self->FreeInPool) co_return;

    // The local reference keeps the match alive through its own callback, even if AttendantMatch
    // is cleared meanwhile.
    if (platform::Ref<Solution> attendant = AttendantMatch; attendant && attendant->DelayedSpawnCallback)
        attendant->DelayedSpawnCallback(attendant.get());
    ReleaseMixSlot();
    if (!CanSkipDestroyAnimation()) Kill();
}

void NodeBomb::ReleaseMixSlot() {
    if (!_mixSlot) return;
    game::Slot* slot = _mixSlot.Get();
    // Cleared before the release, so a nested call finds no slot and cannot release the same hold
    // twice.
    _mixSlot = nullptr;
    Falling::Release(*this, slot, Falling::LockReason::Destroying, this);
}

void NodeBomb::OnKill() {
    // A bomb killed mid-mix (a field reset) must not leave its slot held, nor carry its match
    // into its next use.
    ReleaseMixSlot();
    AttendantMatch = nullptr;
    AChip::OnKill();
}

}  // namespace game
