/*
 * Runs one use of the booster, from waiting for a slot to firing a cross of rockets from it. Logic
 * listens for clicks, polls until the pick is valid or the use is cancelled, confirms, sets off a
 * bomb standing in the slot, shows the character and calls Explode. Explode hands the blast to the
 * swap rule as a separate routine, so the blast does not depend on the booster staying alive. The
 * picked slot is shared through _slot, which is cleared only at the end because Explode reads it.
 */
#include "features/boosters/BedokurBooster.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Carpet.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/LineExplosion.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

// The blast outlives the booster: its direction list and its attacker stay with the routine,
// and the attacker goes once the blast is over.
platform::Routine RunBlast(std::shared_ptr<LineExplosion> explosion, std::shared_ptr<std::vector<Side>> sides,
                           platform::Handle<CrossBomb> attacker) {
    (void)sides;
    co_yield explosion->PlayLogic(attacker.Get(), false);
    if (attacker) platform::Object::Destroy(platform::Handle<platform::Object>(attacker->gameObject()));
}

}  // namespace

game::Slot* BedokurBooster::Slot() const {
    return _slot.Get();
}

// A null click keeps the earlier pick. The pick is not judged here; Logic checks it at its next
// poll.
void BedokurBooster::ClickHandler(game::Slot* clickedSlot) {
    if (clickedSlot) _slot = platform::Handle<game::Slot>(clickedSlot);
}

bool BedokurBooster::IsValidPick() const {
    game::Slot* slot = _slot.Get();
    if (!slot || slot->IsBlockedByTutor) return false;
    return std::any_of(_targets.begin(), _targets.end(),
                       [slot](const platform::Handle<game::Slot>& target) { return target.Get() == slot; });
}

platform::Routine BedokurBooster::Logic() {
    platform::Handle<game::BoosterAssistant> assistant = BoosterAssistant();
    // The slots that may be picked are fixed here, before listening starts; one that becomes
    // active later is not accepted.
    _targets.clear();
    if (platform::Ref<game::SlotManager> slots = SlotManager())
        for (game::Slot* slot : slots->GetAllActive()) _targets.emplace_back(slot);
    EnterClickMode();
    Listen(true);

    // A cancel replaces the need for a valid pick, but not the wait until clicks are allowed. A
    // cancelled booster therefore still stays in this loop while LevelRule refuses click time.
    while (!LevelRule::IsClickTimeAllow() || (!_canceled && !IsValidPick()))
        co_yield WaitBeforeNextCheck(CheckInterval);

    Listen(false);
    LevelRule::SetClickTime();
    // A cancel after this point does not stop the blast.
    ConfirmUse("BedokurBooster");

    if (_canceledAtConfirmation) {
        // A cancelled use skips the blast and the report to the assistant, but still reaches the
        // common ending below, where the slot is cleared and the use finished.
        co_yield nullptr;
    } else {
        co_yield WaitForUIReady();
        if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) ++rule->MatchDate;
        if (assistant) assistant->BoosterUsed(M3BoosterType::Bedokur, "BedokurBooster");

        // The handle is tested again after every wait below, since the slot or the bomb may be
        // gone by the next step.
        platform::Handle<game::Slot> slot = _slot;
        ASlotContent* current = slot ? slot->CurrentContent() : nullptr;
        if (current && current->Bomb()) {
            platform::Handle<AChip> bomb(slot->Chip());
            if (bomb) bomb->Hit(HitReason::BoosterUse, false, false);
            Project::BoosterUseOnBomb().Invoke(this);
            // A bomb that refused the hit (an ignored reason, still spawning, collected) never
            // leaves the slot: wait only while it is on its way out.
            while (slot && bomb && slot->Chip() == bomb.Get() && bomb->IsDestroying() && !bomb->FreeInPool)
                co_yield nullptr;
        }

        if (_devil) {
            // The character is moved before it is activated, so it does not show at its former
            // place first.
            if (slot) _devil->transform()->set_position(slot->transform()->position());
            _devil->SetActive(true);
        } else {
            platform::Debug::LogWarning("BedokurBooster has no _devil: the character is not shown.");
        }
        PlaySound("BoosterBeginSound");
        co_yield WaitForSecondsAsFixedFrames(_beforeExplosionDelay);
        Explode();
        // Explode only starts the blast. This fixed delay does not wait for it, so the booster may
        // finish while rockets are still running.
        co_yield WaitForSecondsAsFixedFrames(_afterExplosionDelay);
        co_yield nullptr;
    }

    _slot = nullptr;
    FinishMultipleUse();
}

void BedokurBooster::Explode() {
    game::Slot* slot = _slot.Get();
    platform::Handle<ContentPool> pool = Content();
    if (!slot || !pool) return;
    CrossBomb* pattern = pool->GetPrefab<CrossBomb>(std::function<bool(CrossBomb*)>());
    if (!pattern) {
        platform::Debug::LogWarning("BedokurBooster finds no cross bomb in the pool: nothing is fired.");
        return;
    }
    // The pool's template must stay out of the field: the blast's attacker is a copy of it
    // that carries the slot's place and coordinate and is never put into the slot.
    CrossBomb* attacker = pool->Emit<CrossBomb>(pattern, true, false);
    if (!attacker) return;
    attacker->gameObject()->SetActive(false);
    attacker->transform()->set_position(slot->transform()->position());
    // The first call gives the copy the slot's coordinate, and the second leaves it attached to no
    // slot. Both are needed, in this order.
    attacker->set_Slot(slot);
    attacker->set_Slot(nullptr);

    // LineExplosion gets only a raw pointer to this list, so the shared owner is passed on to
    // RunBlast to keep the list alive until the blast ends.
    auto sides = std::make_shared<std::vector<Side>>(pattern->GetSides());
    auto explosion =
        std::make_shared<LineExplosion>(pool.Get(), sides.get(), pattern->offset, HitReason::BoosterUse);
    explosion->SetPosition(slot->Coord(), slot->transform()->position());
    explosion->FillStoppersHitPositions(true);
    // Done before the blast starts, while the stone is still in the slot; once it is broken, the
    // check for a stone chip would fail and no carpet would spread.
    ForceSpreadCarpetOutsideOfBlockingChip(slot);

    platform::Handle<CrossBomb> attackerHandle(attacker);
    // Without a rule no routine can run, so nothing is fired and the copy is destroyed at once.
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
        rule->StartCoroutine(RunBlast(explosion, sides, attackerHandle));
    else
        platform::Object::Destroy(platform::Handle<platform::Object>(attacker->gameObject()));
}

void BedokurBooster::ForceSpreadCarpetOutsideOfBlockingChip(game::Slot* slot) {
    Carpet* carpet = Carpet::MainInstance();
    if (!carpet || !slot) return;
    const bool carpeted = slot->CheckModifier(
        [](ASlotModifier* modifier) { return dynamic_cast<Carpet*>(modifier) != nullptr; });
    auto* stone = dynamic_cast<StoneChip*>(slot->Chip());
    // Only a stone on its last layer counts. With two layers it is left alone and the carpet
    // stays; with one, the carpet spreads to each active straight neighbour that CanSpread
    // accepts.
    if (!carpeted || !stone || stone->Layer() > 1) return;
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return;
    for (Side side : SideExtension::OnlyStraightSides) {
        game::Slot* near = manager->GetActiveSlot(slot->Coord() + SideExtension::ToVector2Int(side));
        if (near && carpet->CanSpread(near)) carpet->ProcessSpreading({slot, near}, true);
    }
}

// The old subscription is removed first, from the assistant it was made on, so repeated calls with
// true never leave two handlers and a call with false is harmless when not listening.
void BedokurBooster::Listen(bool on) {
    if (platform::Handle<game::ControlAssistant> old = _listeningTo)
        old->OnClick -= platform::Bind(this, &BedokurBooster::ClickHandler);
    _listeningTo = nullptr;
    if (!on) return;
    _listeningTo = ControlAssistant();
    if (_listeningTo) _listeningTo->OnClick += platform::Bind(this, &BedokurBooster::ClickHandler);
}

void BedokurBooster::OnDestroy() {
    Listen(false);
    AMultipleUseBooster::OnDestroy();
}

void BedokurBooster::OnRemap(platform::ObjectRemap& remap) {
    AMultipleUseBooster::OnRemap(remap);
    remap.Remap(_devil);
}

}  // namespace game
