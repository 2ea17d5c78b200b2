/*
 * Logic runs one use of the booster as a coroutine: it lists the active slots as legal targets,
 * listens for clicks until one of them is picked or the use is cancelled, confirms the use, then
 * shows the shot and hits the area. Clicks reach it through _slot, which OnClick writes and the
 * waiting loop polls. The shock wave runs in a coroutine of its own, so its delay does not add to
 * the explosion's. Listen keeps the click subscription paired, also when the object is destroyed
 * early.
 */
#include "features/boosters/SlingshotBooster.h"

#include <algorithm>

#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/Presentation.h"
#include "board/contents/ShockWave.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

game::Slot* SlingshotBooster::PickedSlot() const {
    return _slot.Get();
}

void SlingshotBooster::OnClick(game::Slot* slot) {
    if (slot) _slot = platform::Handle<game::Slot>(slot);
}

// Compares with the list taken when Logic began, so a slot that became active later is refused. No
// pick, or a slot blocked by the tutorial, is not valid either.
bool SlingshotBooster::IsValidPick() const {
    game::Slot* slot = _slot.Get();
    if (!slot || slot->IsBlockedByTutor) return false;
    return std::any_of(_targets.begin(), _targets.end(),
                       [slot](const platform::Handle<game::Slot>& target) { return target.Get() == slot; });
}

platform::Routine SlingshotBooster::ShockWaveDelayed(platform::Vector3 pos) {
    co_yield WaitForSecondsAsFixedFrames(_shockWaveDelay);
    ShockWave::Launch(pos, ShockWaveRadius, ShockWaveForce, ShockWaveDuration);
}

platform::Routine SlingshotBooster::Logic() {
    platform::Handle<game::BoosterAssistant> assistant = BoosterAssistant();
    _targets.clear();
    if (platform::Ref<game::SlotManager> slots = SlotManager())
        for (game::Slot* slot : slots->GetAllActive()) _targets.emplace_back(slot);
    EnterClickMode();
    co_yield WaitForSecondsAsFixedFrames(ListenDelay);
    Listen(true);

    // Click time must be allowed even for a cancel; beyond that, either a cancel or a valid pick
    // ends the wait. A wrong click just leaves the loop running until a later one replaces it.
    while (!LevelRule::IsClickTimeAllow() || (!_canceled && !IsValidPick()))
        co_yield WaitBeforeNextCheck(CheckInterval);

    LevelRule::SetClickTime();
    // The subscription ends before the confirmation, so further clicks cannot move the shot.
    Listen(false);
    ConfirmUse("SlingshotBooster");

    if (_canceledAtConfirmation) {
        co_yield WaitForSecondsAsFixedFrames(_timeAfterExplosion);
    } else {
        co_yield WaitForUIReady();

        if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) ++rule->MatchDate;
        platform::Vector3 shotAt = transform()->position();
        // The waits above give the slot time to disappear; the shot then stays at the booster's
        // own place.
        if (game::Slot* slot = _slot.Get()) {
            const platform::Vector3 slotAt = slot->transform()->position();
            shotAt = {slotAt.x, slotAt.y, shotAt.z};
        }
        if (EffectPrefab) {
            platform::Handle<platform::GameObject> shot =
                platform::Object::Instantiate(EffectPrefab, transform(), false);
            const platform::Vector3 own = shot->transform()->position();
            // Only x and y follow the slot: a slot at (2, 3, 0) and an effect at depth -5 give (2,
            // 3, -5). The shock wave starts from the same point.
            shotAt.z = own.z;
            shot->transform()->set_position(shotAt);
        } else {
            platform::Debug::LogWarning("SlingshotBooster has no EffectPrefab: the shot is not shown.");
        }
        PlaySound("BoosterBeginSound");
        // Runs beside this routine: with a wave delay of 0.2 and 0.5 before the explosion, the
        // wave comes 0.3 seconds ahead of the hits.
        StartCoroutine(ShockWaveDelayed(shotAt));
        co_yield WaitForSecondsAsFixedFrames(_timeBeforeExplosion);

        // A tutorial use ends the tutor step instead of being reported through BoosterUsed.
        // Clearing the flag makes the next use an ordinary one.
        if (assistant && assistant->tutorUsage) {
            EndTutorStep();
            assistant->tutorUsage = false;
        } else if (assistant) {
            assistant->BoosterUsed(M3BoosterType::Sling, "SlingshotBooster");
        }
        PlaySound("BoosterUsedSound");

        if (game::Slot* centre = _slot.Get()) HitAround(centre);
        co_yield WaitForSecondsAsFixedFrames(_timeAfterExplosion);
    }

    _slot = nullptr;
    FinishMultipleUse();
}

namespace {

// Sets a bomb off, or hits whatever else stands there.
void Strike(game::Slot* slot) {
    ASlotContent* content = slot->CurrentContent();
    if (IBomb* bomb = content ? content->Bomb() : nullptr)
        bomb->Explode(HitReason::BoosterUse);
    else
        slot->HitAndScore(HitReason::BoosterUse, false);
}

}  // namespace

// The two lists differ on purpose: coords takes all nine positions, slots only the active ones, so
// a corner with three active neighbours gives 9 and 4. The centre is kept by handle because the
// neighbours' hits and the event's listeners run before its own strike and may remove it.
void SlingshotBooster::HitAround(game::Slot* centre) {
    platform::Ref<game::SlotManager> manager = SlotManager();
    const platform::Vector2Int at = centre->Coord();
    platform::Handle<game::Slot> keep(centre);
    // Contents made in this round would otherwise be spared as newborn.
    if (ASlotContent* content = centre->CurrentContent()) content->BirthDate = -1;

    std::vector<platform::Vector2Int> coords;
    std::vector<game::Slot*> slots;
    coords.reserve(9);
    slots.reserve(9);
    coords.push_back(at);
    slots.push_back(centre);
    for (Side side : SideExtension::AllSides) {
        const platform::Vector2Int near = at + SideExtension::ToVector2Int(side);
        if (game::Slot* slot = manager ? manager->GetActiveSlot(near) : nullptr) {
            slots.push_back(slot);
            if (ASlotContent* content = slot->CurrentContent()) content->BirthDate = -1;
            Strike(slot);
        }
        coords.push_back(near);
    }
    Project::BeforeExplosion().Invoke(nullptr, slots, at);
    if (keep) Strike(keep.Get());
    Project::ExplosionHit().Invoke(coords, this, at);
}

// The old subscription is dropped first, so turning listening on twice leaves one, and turning it
// off without one does nothing.
void SlingshotBooster::Listen(bool on) {
    if (platform::Handle<game::ControlAssistant> old = _listeningTo)
        old->OnClick -= platform::Bind(this, &SlingshotBooster::OnClick);
    _listeningTo = nullptr;
    if (!on) return;
    _listeningTo = ControlAssistant();
    if (_listeningTo) _listeningTo->OnClick += platform::Bind(this, &SlingshotBooster::OnClick);
}

void SlingshotBooster::OnDestroy() {
    Listen(false);
    AMultipleUseBooster::OnDestroy();
}

}  // namespace game
