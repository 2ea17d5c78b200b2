/*
 * Runs the common life of a mix: Activate plays the sound and starts Process, which holds the
 * slot, emits the start effect, waits for the subclass's Destroying and then kills the mix. OnKill
 * gives the slot back on whichever path the mix ends. The pair functions of the mix table are here
 * too.
 */
#include "match3/mixes/AChipMix.h"

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/engine/RunTime.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "board/contents/effects/AEffect.h"
#include "match3/mixes/BombMix.h"
#include "platform/scene/Transform.h"

namespace game {

game::Pair<std::string> BombMix::Pair() const {
    return {FirstBomb ? FirstBomb->name() : std::string(), SecondBomb ? SecondBomb->name() : std::string()};
}

// Hashes the same pair that equality compares, so entries equal in swapped order must also hash
// alike.
size_t BombMix::Comparer::operator()(const BombMix& mix) const { return mix.Pair().GetHashCode(); }

void AChipMix::Initialize() {
    ALiveContent::Initialize();
    _sound = GetComponent<ContentSound>();
    if (_sound && RunTimeInstance()) _sound->Inject(RunTimeInstance().Get());
}

void AChipMix::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_sound);
}

void AChipMix::Activate() {
    if (_sound) _sound->Play("OnMixSound");
    StartCoroutine(Process());
}

platform::Routine AChipMix::Process() {
    // The mix may be gone when Destroying returns, so the handle is tested before Kill.
    platform::Handle<AChipMix> self(this);
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (game::Slot* slot = slots ? slots->GetActiveSlot(_coord) : nullptr) {
        _lockedSlot = platform::Handle<game::Slot>(slot);
        Falling::Hold(*this, slot, LockReason::Destroying, this);
    }
    if (MixEffect)
        if (platform::Handle<ContentPool> pool = Content())
            if (AEffect* effect = pool->Emit<AEffect>(MixEffect.Get(), false, true))
                effect->transform()->set_position(transform()->position());
    // Runs before Destroying, while a subclass that delays its kills still has both chips.
    OnCreateDestroyingEffect();
    co_yield StartCoroutine(Destroying());
    if (self) Kill();
}

void AChipMix::OnKill() {
    // Also for a mix cut short by a field reset: its slot must not stay held.
    ReleaseSlot();
    ALiveContent::OnKill();
}

void AChipMix::ReleaseSlot() {
    // Taken out of the field first, so a second call does not release the same slot again.
    game::Slot* slot = _lockedSlot.Get();
    _lockedSlot = nullptr;
    Falling::Release(*this, slot, LockReason::Destroying, this);
}

}  // namespace game
