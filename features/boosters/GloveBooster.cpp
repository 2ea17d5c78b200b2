/*
 * Lets the player pick two slots, which need not be neighbours, and swaps their chips. Logic is
 * the coroutine that leads a use: it listens for clicks, waits until SlotClickedHandler has filled
 * both picks or the use is cancelled, plays the crossing, and lets MakeASwap change the slots and
 * start the matching. The two pick handles are the state shared by the click handler and the
 * coroutine, so they are cleared at the start of each use. During a tutorial a looping finger
 * points at the allowed slots in turn.
 */
#include "features/boosters/GloveBooster.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/engine/Easing.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/slots/SlotView.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {
namespace {

constexpr const char* BoosterName = "GloveBooster";

// No list means no restriction, while an empty list lets no slot through.
bool Allows(const std::optional<std::vector<platform::Vector2Int>>& interactive, platform::Vector2Int coord) {
    return !interactive || std::find(interactive->begin(), interactive->end(), coord) != interactive->end();
}

platform::Vector3 Flat(platform::Vector3 v) { return {v.x, v.y, 0.0f}; }

}  // namespace

// A copy starts a use of its own: no picks, no pointer animation.
GloveBooster::GloveBooster(const GloveBooster& o)
    : AMultipleUseBooster(o),
      _hand(o._hand),
      _swapDuration(o._swapDuration),
      _xOffset(o._xOffset),
      _yOffset(o._yOffset),
      TutorFinger(o.TutorFinger),
      DescriptionSecond(o.DescriptionSecond),
      _animTime(o._animTime) {}

void GloveBooster::OnRemap(platform::ObjectRemap& remap) {
    AMultipleUseBooster::OnRemap(remap);
    remap.Remap(_hand);
    remap.Remap(TutorFinger);
}

// Reads the slot without a null check; SlotClickedHandler tests for null first.
bool GloveBooster::IsDisallowed(Slot* slot) const {
    return !(slot->IsActiveSlot && slot->Gravity() && !slot->IsBlockedByTutor && !slot->IsBlockedByContent());
}

void GloveBooster::SlotClickedHandler(Slot* slot) {
    // SetSlotToSwap returns true only for the click that completes the pair, so the lines below
    // run once for a swap, not for the first pick.
    if (!slot || IsDisallowed(slot) || !SetSlotToSwap(slot)) return;
    if (RunTimeInstance())
        if (platform::Handle<game::ControlAssistant> control = ControlAssistant()) control->GloveUse();
    LevelRule::SetClickTime();
}

// The first accepted click selects a slot, a second click on it takes the pick back, and a click
// on another slot completes the pair. Only the last returns true.
bool GloveBooster::SetSlotToSwap(Slot* clickedSlot) {
    const auto& interactive = Slot::interactive();
    if (!Allows(interactive, clickedSlot->Coord())) return false;
    // An empty slot passes, because a chip may be moved into it; a chip that cannot be interacted
    // with is refused.
    if (AChip* chip = clickedSlot->Chip(); chip && !chip->IsInteractable()) return false;

    Slot* first = _firstSelectedSlot.Get();
    if (!first) {
        _firstSelectedSlot = platform::Handle<Slot>(clickedSlot);
        if (SlotView* view = clickedSlot->View.Get()) view->Select();
        if (AChip* chip = clickedSlot->Chip()) chip->BoosterFlashing();
        Project::BoosterConfirmPanelDescription().Invoke(DescriptionSecond);
        // The allowed list is read in order: Logic points the finger at entry 0, and after the
        // first pick it moves to entry 1.
        if (Slot::LockSlotManipulations() && interactive && interactive->size() > 1) {
            StopFinger();
            PlaceFingerAt((*interactive)[1]);
        }
        return false;
    }
    if (first == clickedSlot) {
        // The tutorial's picks cannot be taken back.
        if (Slot::LockSlotManipulations()) return false;
        UnselectFirst();
        _firstSelectedSlot = nullptr;
        Project::BoosterConfirmPanelDescription().Invoke(Description);
        return false;
    }
    // Two empty slots have nothing to swap. The first pick stays selected, so the player can still
    // click another partner.
    if (!first->Chip() && !clickedSlot->Chip()) return false;
    UnselectFirst();
    _secondSelectedSlot = platform::Handle<Slot>(clickedSlot);
    return true;
}

// Takes away the marks but keeps the handle, since Logic still needs the first slot after the pair
// is complete. An empty slot has no chip to stop flashing.
void GloveBooster::UnselectFirst() {
    Slot* first = _firstSelectedSlot.Get();
    if (!first) return;
    if (AChip* chip = first->Chip()) chip->BoosterStopFlashing();
    if (SlotView* view = first->View.Get()) view->UnSelect();
}

platform::Routine GloveBooster::Logic() {
    platform::Handle<game::BoosterAssistant> boosters = RunTimeInstance() ? BoosterAssistant() : nullptr;
    platform::Handle<game::ControlAssistant> control = RunTimeInstance() ? ControlAssistant() : nullptr;
    _targets.clear();
    // Picks left from an earlier use would end the waiting loop on its first pass.
    _firstSelectedSlot = nullptr;
    _secondSelectedSlot = nullptr;

    HideFinger();
    Project::BoosterConfirmPanelDescription().Invoke(Description);
    if (control) control->OnClick += platform::Bind(this, &GloveBooster::SlotClickedHandler);
    EnterClickMode();

    bool fingerPlaced = false;
    while (!_canceled) {
        // Read anew in each pass, since the lock and the list may be set after the wait has begun;
        // the flag keeps the finger from being put back on the first slot.
        const auto& interactive = Slot::interactive();
        if (!fingerPlaced && Slot::LockSlotManipulations() && interactive && !interactive->empty()) {
            fingerPlaced = true;
            PlaceFingerAt(interactive->front());
        }
        if (_firstSelectedSlot && _secondSelectedSlot) break;
        co_yield nullptr;
    }

    HideFinger();
    // Taken off before the animation, so later clicks cannot change the pair being swapped.
    if (control) control->OnClick -= platform::Bind(this, &GloveBooster::SlotClickedHandler);
    // A cancel while the first pick waits for its partner leaves no frame or flashing behind.
    if (!_secondSelectedSlot) UnselectFirst();
    // Runs on both ways out of the loop, after a cancel as well as after a full pick.
    ConfirmUse(BoosterName);

    if (_canceled) {
        co_yield nullptr;
    } else {
        co_yield WaitForUIReady();
        Slot* first = _firstSelectedSlot.Get();
        Slot* second = _secondSelectedSlot.Get();
        // Both slots are held while the animation moves their chips by hand. Each hold has a
        // release below with the same reason and owner.
        Falling::Hold(*this, first, Falling::LockReason::Swapping, this);
        Falling::Hold(*this, second, Falling::LockReason::Swapping, this);
        co_yield SwapSlotsAnimation();
        if (boosters) {
            boosters->BoosterUsed(M3BoosterType::Glove, BoosterName);
            if (boosters->tutorUsage) EndTutorStep();
        }
        // Released before MakeASwap, which hands both slots over to matching and filling.
        Falling::Release(*this, first, Falling::LockReason::Swapping, this);
        Falling::Release(*this, second, Falling::LockReason::Swapping, this);
        MakeASwap();
        if (boosters) boosters->BoosterMode = PlayingMode::Gravity;
        co_yield nullptr;
    }
    FinishMultipleUse();
}

// The chips bow out across their line of travel: sideways for two slots in one column, upwards for
// any other pair.
platform::Vector3 GloveBooster::BulgeDirection(const Slot& first, const Slot& second) {
    return first.X() == second.X() ? platform::Vector3::right() : platform::Vector3::up();
}

// Moves transforms only; the slots keep their chips until MakeASwap. The chips are held by handles
// because they may disappear during the waits.
platform::Routine GloveBooster::SwapSlotsAnimation() {
    Slot* first = _firstSelectedSlot.Get();
    Slot* second = _secondSelectedSlot.Get();
    if (!first || !second) co_return;
    platform::Handle<AChip> chipA(first->Chip());
    platform::Handle<AChip> chipB(second->Chip());
    const platform::Vector3 a = Flat(first->transform()->position());
    const platform::Vector3 b = Flat(second->transform()->position());
    const platform::Vector3 bulge = BulgeDirection(*first, *second);

    PlaySound("BoosterBeginSound");
    if (!_hand) platform::Debug::LogWarning(name() + " has no hand: the chips cross without it.", gameObject());
    if (platform::Animator* hand = _hand.Get()) {
        hand->gameObject()->SetActive(true);
        // With an empty first pick the hand waits over that slot.
        if (AChip* chip = chipA.Get()) {
            // As a child of the chip, the hand follows it across without being moved each frame.
            hand->transform()->SetParent(chip->transform(), false);
            hand->transform()->set_localPosition(platform::Vector3::zero());
        } else {
            hand->transform()->set_position(a);
        }
    }
    co_yield platform::WaitForSeconds{0.7f};

    float t = 0.0f;
    // The sine is 0 at the start, about 1 halfway and about 0 at the end. At half time both chips
    // are at the midpoint, moved BulgeHeight to opposite sides, so they pass each other at twice
    // that distance. A duration of 0 skips the loop and with it the division.
    while (t < _swapDuration) {
        const float e = EasingFunctions::EaseInOutQuad(t / _swapDuration);
        const float c = platform::Mathf::Clamp01(e);
        const float s = platform::Mathf::Sin(e * 3.14f);
        if (AChip* chip = chipA.Get()) chip->transform()->set_position(a + (b - a) * c + bulge * (s * BulgeHeight));
        if (AChip* chip = chipB.Get()) chip->transform()->set_position(b + (a - b) * c - bulge * (s * BulgeHeight));
        t += platform::Time::deltaTime();
        co_yield nullptr;
    }
    // The last frame stops short of the end; the chips settle on their new slots' centres.
    if (AChip* chip = chipA.Get()) chip->transform()->set_position(b);
    if (AChip* chip = chipB.Get()) chip->transform()->set_position(a);

    if (platform::Animator* hand = _hand.Get()) {
        hand->SetTrigger("release");
        // Taken off the chip before the swap: a match that destroys the chip would otherwise
        // destroy the hand with it.
        hand->transform()->SetParent(transform(), true);
    }
    co_yield platform::WaitForSeconds{0.6f};
}

void GloveBooster::MakeASwap() {
    Slot* first = _firstSelectedSlot.Get();
    Slot* second = _secondSelectedSlot.Get();
    if (!first || !second) return;
    // Both chips are read before either slot is written, or the second read could return the chip
    // just placed. One of them may be null; its new slot then becomes empty.
    AChip* a = first->Chip();
    AChip* b = second->Chip();
    second->set_Chip(a);
    first->set_Chip(b);
    // Recorded before ProcessMatching, so the rule already knows the new pair when matching
    // starts.
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) rule->UpdateLastSwapped(first, second);
    if (SessionInfo* session = BoardSession::Current(*this))
        if (LevelRule* rule = session->Rule.Get()) rule->ProcessMatching();
    first->QueueToFill();
    second->QueueToFill();
}

// Positive offsets move the finger right and down from the slot. The position has to be set before
// the animation, which takes it as the resting point.
void GloveBooster::PlaceFingerAt(platform::Vector2Int coord) {
    platform::RectTransform* finger = TutorFinger.Get();
    if (!finger) return;
    platform::Ref<game::SlotManager> manager = RunTimeInstance() ? SlotManager() : nullptr;
    Slot* slot = manager ? manager->GetSlot(coord) : nullptr;
    if (!slot) return;
    finger->set_position(slot->transform()->position() + platform::Vector3{_xOffset, -_yOffset, 0.0f});
    AnimateTutorFinger();
}

void GloveBooster::AnimateTutorFinger() {
    platform::RectTransform* finger = TutorFinger.Get();
    if (!finger) return;
    // An older sequence would go on writing position and scale against the new one.
    StopFinger();
    finger->gameObject()->SetActive(true);
    const platform::Vector2 end = finger->anchoredPosition;
    const platform::Vector2 start = end - platform::Vector2{0.0f, FingerPressDepth};
    finger->anchoredPosition = start;
    finger->set_localScale(platform::Vector3::one() * FingerScaleUp);
    // Each cycle has two equal halves: the finger rises to the end point while shrinking, then
    // goes back while growing. With _animTime at 1 each takes 0.5 s. The second half ends where
    // the first begins, so the restart shows no jump.
    const float half = _animTime * 0.5f;
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    sequence->Append(platform::DOScale(*finger, FingerScaleDown, half));
    sequence->Join(platform::DOAnchorPos(*finger, end, half));
    sequence->Append(platform::DOAnchorPos(*finger, start, half));
    sequence->Join(platform::DOScale(*finger, FingerScaleUp, half));
    // Presses until stopped or hidden.
    sequence->SetLoops(-1, platform::LoopType::Restart);
    sequence->SetTarget(finger->gameObject());
    _pointFingerSequence = sequence;
}

// The sequence loops without end, so it has to be killed; dropping the reference is not enough.
void GloveBooster::StopFinger() {
    if (_pointFingerSequence && _pointFingerSequence->IsActive()) _pointFingerSequence->Kill();
    _pointFingerSequence = nullptr;
}

void GloveBooster::HideFinger() {
    StopFinger();
    if (platform::RectTransform* finger = TutorFinger.Get()) finger->gameObject()->SetActive(false);
}

void GloveBooster::OnKill() {
    StopFinger();
    // SwapSlotsAnimation shows the hand and leaves it visible, so it is hidden here.
    if (platform::Animator* hand = _hand.Get()) hand->gameObject()->SetActive(false);
    AMultipleUseBooster::OnKill();
}

}  // namespace game
