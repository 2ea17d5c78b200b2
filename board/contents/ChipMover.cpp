/*
 * TryFall asks the chip's slot for a path and either settles the chip or lets StartFall set the
 * first direction. From then on each Update moves the chip one step and, once a slot centre is
 * passed, re-plans with UpdatePath and goes on to HandOver or Land. The trajectory and the index
 * into it are shared by all these steps and have to change together. StartOver is the way out when
 * they no longer fit the chip's slot: it resets the chip and runs TryFall again.
 */
#include "board/contents/ChipMover.h"

#include <array>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/Presentation.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/contents/FieldGravity.h"
#include "board/engine/PunchEffectByTween.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/VectorText.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {
namespace {

using platform::Vector3;

// What a fall uses when the board hub is missing or its settings give no forward step.
constexpr float FallbackFallSpeed = 0.12f;
// Room for the passed slots and a full column below them before the trajectory grows.
constexpr size_t TrajectoryCapacity = 32;

const std::string& FallingBool() {
    static const std::string name = "Falling";
    return name;
}

// "Fall" + the side's name, made once so a direction change builds no text.
const std::string& FallBool(Side side) {
    // Indexed by the side's numeric value, which has to lie in 0 to 7. Null has no entry, so
    // callers test for it first.
    static const std::array<std::string, 8> names = [] {
        std::array<std::string, 8> all;
        for (Side s : SideExtension::AllSides) all[static_cast<size_t>(s)] = "Fall" + platform::ToString(s);
        return all;
    }();
    return names[static_cast<size_t>(side)];
}

bool IsDiagonal(Side side) {
    return side != Side::Null && !SideExtension::IsStraight(side);
}

// Compares squared lengths: 1e-10 stands for a distance of 0.00001. An offset of 0.00002 gives
// 4e-10 and counts as off centre. Depth is ignored.
bool IsOffCentre(Vector3 localPosition) {
    return localPosition.x * localPosition.x + localPosition.y * localPosition.y >= 1e-10f;
}

std::string CoordText(Slot* slot) {
    return slot ? platform::ToString(slot->Coord()) : std::string("null");
}

std::string LastCoordText(const AChip& chip) {
    const auto& last = chip.LastSlotPosition();
    return last ? platform::ToString(*last) : std::string("null");
}

bool IsRunning(const platform::Ref<platform::Sequence>& sequence) {
    return sequence && sequence->IsActive() && !sequence->IsComplete();
}

// The engine's punch, with the values rounded to whole units when snapping.
platform::Ref<platform::Tween> PunchPosition(platform::Transform& root, Vector3 punch,
                                             const PunchEffectByTween& settings) {
    const float elasticity = static_cast<float>(settings.Elasticity);
    if (!settings.Snapping) return platform::DOPunchPosition(root, punch, settings.Duration, settings.Vibrato, elasticity);
    // The tween can outlive the transform, so the lambdas hold a handle and do nothing once it is
    // gone.
    platform::Handle<platform::Transform> h(&root);
    auto tween = platform::Tweens::Punch(
        [h]() { return h ? h->localPosition() : Vector3::zero(); },
        [h](Vector3 v) {
            if (h) h->set_localPosition({platform::Mathf::Round(v.x), platform::Mathf::Round(v.y), platform::Mathf::Round(v.z)});
        },
        punch, settings.Duration, settings.Vibrato, elasticity);
    tween->SetTarget(static_cast<const platform::Object*>(&root));
    return tween;
}

}  // namespace

// The back pointer does not own the chip; the chip owns the mover and has to outlive it.
ChipMover::ChipMover(AChip* self, platform::Ref<FieldGravity> falling) : _falling(std::move(falling)), _self(self) {
    _currentTrajectory.reserve(TrajectoryCapacity);
}

// ---- starting ----

void ChipMover::TryFall() {
    if (BoardSession::IsPreparing(*_self)) return;
    if (_self->IsDebug)
        platform::Debug::LogError(Utils::FormatText("TryFall:{0}, pos:{1}, lPos:{2}", LastCoordText(*_self),
                                                    platform::ToString(_self->Position()),
                                                    platform::ToString(_self->LocalPosition())));
    // Only a chip at rest may start: one in another state, such as already falling, is left alone,
    // so repeated calls do no harm to a running fall.
    const ASlotContent::ContentState state = _self->State();
    if (state != ASlotContent::ContentState::Unchecked && state != ASlotContent::ContentState::Static) return;
    Slot* slot = _self->Slot();
    // Nothing to fall from; the slot questions below need one.
    if (!slot) {
        platform::Debug::LogError("NO SLOT!", _self->gameObject());
        return;
    }
    // Without gravity in the slot the chip cannot move, but it can still be part of a match.
    if (!slot->Gravity()) {
        _self->TryMatch();
        return;
    }
    if (slot->TryTeleportChip()) return;
    UpdateTrajectory();
    // The path begins with the chip's own slot, so a size above 1 means there is a slot to go on
    // to. A path of just the own slot still starts a fall when the chip hangs off its centre, for
    // instance at local (0, 1): it then falls into its own slot.
    if (_currentTrajectory.size() > 1 || IsOffCentre(_self->LocalPosition())) {
        StartFall();
        return;
    }
    // An Unchecked chip has yet to go through its landing; a Static one has not moved, so only the
    // match is tried again.
    if (_self->State() != ASlotContent::ContentState::Static)
        _self->Landed();
    else
        _self->TryMatch();
}

void ChipMover::FallIntoSpawnPoint() {
    // Has to be cleared before the fall starts: set_MoveDirection puts a chip whose spawn is
    // complete on the slot centre, which would make a new chip jump there instead of falling in.
    _self->IsSpawnComplete = false;
    TryFall();
}

// Plans from nothing, unlike UpdatePath, which keeps the slots already passed. Without a slot or a
// path the trajectory stays empty, and that reads as nowhere to go.
void ChipMover::UpdateTrajectory() {
    _currentIndex = 0;
    _currentTrajectory.clear();
    Slot* slot = _self->Slot();
    if (!slot || !slot->FallPath) return;
    slot->FallPath->UpdatePath();
    _currentTrajectory.assign(slot->FallPath->Outcoming.begin(), slot->FallPath->Outcoming.end());
}

// Needs a chip with a slot, which TryFall has checked. A running punch is ended first so that it
// does not play on over the fall.
void ChipMover::StartFall() {
    if (_self->Root() && IsRunning(_punchSequence)) _punchSequence->Complete();
    Slot* slot = _self->Slot();
    if (_self->IsDebug)
        platform::Debug::LogError(Utils::FormatText(
            "Fall:{0} -> {1}, pos:{2}, lPos:{3}", CoordText(slot),
            CoordText(_currentTrajectory.empty() ? nullptr : _currentTrajectory.back().Get()),
            platform::ToString(_self->Position()), platform::ToString(_self->LocalPosition())));
    if (slot->IsDebug) platform::Debug::LogError(Utils::FormatText("STARTED FALL FROM SLOT {0}", CoordText(slot)));
    _badStepReported = false;
    _self->FallStarted();
    Side first = Side::Null;
    // A chip in the centre heads for the second slot of its path, which may lie diagonally. One
    // off centre first has to reach its own slot, so it takes that slot's straight fall direction.
    if (!IsOffCentre(_self->LocalPosition())) {
        const size_t index = static_cast<size_t>(_currentIndex);
        Slot* here = index < _currentTrajectory.size() ? _currentTrajectory[index].Get() : nullptr;
        Slot* there = index + 1 < _currentTrajectory.size() ? _currentTrajectory[index + 1].Get() : nullptr;
        if (here && there) first = SideExtension::ToSide(there->Coord() - here->Coord());
    } else {
        first = slot->FallPath->StrightFallDirection;
    }
    set_MoveDirection(first);
}

void ChipMover::set_MoveDirection(Side value) {
    Slot* slot = _self->Slot();
    // Refreshed even when the side stays the same, because the slot the chip is in now may pull
    // another way than the one before. Move and HasReachedSlot both depend on it.
    _strightMoveDirection = slot && slot->FallPath ? slot->FallPath->StrightFallDirection : Side::Null;
    if (value == _moveDirection) return;
    const Side old = _moveDirection;
    _moveDirection = value;
    // A change of direction starts exactly from a slot centre.
    if (slot && _self->IsSpawnComplete && !slot->IsTeleportTarget()) {
        const Vector3 centre = slot->transform()->position();
        _self->set_Position({centre.x, centre.y, 0.0f});
    }
    NativeContentAnimator* animator = _self->NativeAnimator.Get();
    // The direction has already changed at this point; a missing animator or a blocked slot skips
    // only the animation.
    if (!animator || (slot && slot->IsBlockedByContent())) return;
    animator->SetState(FallingBool(), value != Side::Null);
    if (old != Side::Null) animator->SetState(FallBool(old), false);
    if (value != Side::Null) {
        animator->SetState(FallBool(value), true);
        if (_self->IsDebug) platform::Debug::LogError("ANIM BOOL " + FallBool(value) + ": true");
    }
}

// ---- stepping ----

float ChipMover::StepLength() {
    // The curve is read at index / 9, so the start of a fall reads it at 0, the fourth slot at
    // about 0.33 and the tenth at 1. With a curve value of 2 and a FallSpeed of 0.1 the step is
    // 0.2. No frame time enters: the result is a length for one call of Update.
    platform::Handle<Project> hub = Project::Main();
    const float step = hub ? hub->AccelerationCurve.Evaluate(static_cast<float>(_currentIndex) / 9.0f) * hub->FallSpeed
                           : 0.0f;
    if (step > 0.0f) return step;
    // Without a forward step the chip would hang in the air for ever.
    if (!_badStepReported) {
        // The flag limits the message to one for each fall, as StartFall clears it; otherwise it
        // would be logged at every step.
        _badStepReported = true;
        platform::Debug::LogError(hub ? Utils::FormatText("Falling step {0} is not positive: check the board's "
                                                          "FallSpeed and AccelerationCurve; falling at {1}.",
                                                          step, FallbackFallSpeed)
                                      : Utils::FormatText("No board hub: falling at {0}.", FallbackFallSpeed),
                                  _self->gameObject());
    }
    return FallbackFallSpeed;
}

// Take a chip resting in A with the path A, B. The first step already takes it past A's centre, so
// the index becomes 1 and HandOver gives it to B. Further steps bring it to B's centre; if the new
// path ends there, the index becomes 2, equal to the trajectory's size, and the chip lands.
void ChipMover::Update() {
    const float step = StepLength();
    if (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= _currentTrajectory.size()) {
        platform::Debug::LogError("wtf!!!", _self->gameObject());
        StartOver();
        return;
    }
    Move(step);
    Slot* slot = _self->Slot();
    // HasReachedSlot reads the slot without a check, so a chip without one has to leave here.
    if (!slot) {
        StartOver();
        return;
    }
    if (!HasReachedSlot()) return;
    // Set before HandOver, whose direction change aligns the chip with the slot only once the
    // spawn is complete.
    _self->IsSpawnComplete = true;
    if (slot->TryTeleportChip()) return;
    // On false the fall has already been started over or ended, so the index must not be touched
    // any more.
    if (!UpdatePath()) return;
    ++_currentIndex;
    if (static_cast<size_t>(_currentIndex) >= _currentTrajectory.size()) {
        Land();
        return;
    }
    // A chip being destroyed stays in the slot it has reached and does not take up the next one.
    if (_self->IsDestroying()) {
        Land();
        return;
    }
    HandOver();
}

void ChipMover::HandOver() {
    Slot* from = _self->Slot();
    Slot* to = _currentTrajectory[static_cast<size_t>(_currentIndex)].Get();
    if (_self->IsDebug)
        platform::Debug::LogError(Utils::FormatText("Falling:{0} -> {1}, LastFallingSide:{2}", CoordText(from),
                                                    CoordText(to), from->FallPath->LastOutSide));
    if (!to) {
        platform::Debug::LogError("Moving into empty slot!", _self->gameObject());
        StartOver();
        return;
    }
    const Side side = SideExtension::ToSide(to->Coord() - from->Coord());
    // Has to run while the chip still belongs to the slot it leaves: set_MoveDirection reads the
    // chip's slot for the pull and for the centre to start from. After AttachContent it would put
    // the chip straight into the new slot's centre.
    set_MoveDirection(side);
    from->FallPath->LastOutSide = side;
    // The two slots see the same move from opposite ends: leaving through Bottom means entering
    // through Top.
    to->FallPath->LastInSide = SideExtension::OppositeSide(side);
    // Only this chip is dropped: writing none unlinks whatever chip the slot holds.
    if (from->Chip() == _self) from->set_Chip(nullptr);
    to->AttachContent(_self);
    _self->OnFall(from, to);
    // A block and a cover on the slot travel with the chip. Each is detached from the old slot
    // before the new one takes it.
    if (ABlock* block = from->Block()) {
        from->DetachContent(block);
        to->AttachContent(block, true);
    }
    if (ACover* cover = from->Cover.Get()) {
        from->DetachContent(cover);
        to->AttachContent(cover, true, true);
    }
    // Queued last, when chip, block and cover have all left the slot.
    if (_falling) _falling->QueueToFill(from);
}

// The step follows the two stored directions; the target slot is looked up only for the log and
// does not steer.
void ChipMover::Move(float d) {
    Slot* slot = _self->Slot();
    Slot* target = static_cast<size_t>(_currentIndex) < _currentTrajectory.size()
                       ? _currentTrajectory[static_cast<size_t>(_currentIndex)].Get()
                       : nullptr;
    if (!slot) platform::Debug::LogError("Moving chip has no slot!", _self->gameObject());
    if (!target) platform::Debug::LogError("Moving into empty slot!", _self->gameObject());
    if (_self->IsDebug)
        platform::Debug::LogError(
            Utils::FormatText("MOVE:{0} -> {1} == {2}", LastCoordText(*_self), CoordText(target), _moveDirection));
    Vector3 p = _self->LocalPosition();
    // The straight direction gives the main axis, and a diagonal move adds the same step on the
    // other axis. With Bottom as the pull, BottomLeft as the move and a step of 0.12, the chip
    // goes from (0, 0) to (-0.12, -0.12).
    if (SideExtension::IsVertical(_strightMoveDirection)) {
        if (IsDiagonal(_moveDirection))
            p.x += _moveDirection == Side::TopLeft || _moveDirection == Side::BottomLeft ? -d : d;
        p.y += _strightMoveDirection == Side::Bottom ? -d : d;
    } else {
        if (IsDiagonal(_moveDirection))
            p.y += _moveDirection == Side::BottomLeft || _moveDirection == Side::BottomRight ? -d : d;
        p.x += _strightMoveDirection == Side::Left ? -d : d;
    }
    _self->set_LocalPosition(p);
    // Told once for each fall, after the first step has been applied; OnLand and Reset arm it
    // again.
    if (!_moveStartWasCalled) {
        _moveStartWasCalled = true;
        _self->MoveStarted();
    }
}

// Compares world positions on the axis of the pull only, and with an inequality, since a step
// rarely ends exactly on the centre. With the slot at y 0, a chip falling from 0.05 by 0.12 ends
// at -0.07 and has reached it. Null is treated like Right.
bool ChipMover::HasReachedSlot() const {
    const Vector3 chip = _self->Position();
    const Vector3 slot = _self->Slot()->transform()->position();
    switch (_strightMoveDirection) {
        case Side::Bottom: return chip.y <= slot.y;
        case Side::Top: return chip.y >= slot.y;
        case Side::Left: return chip.x <= slot.x;
        default: return chip.x >= slot.x;
    }
}

bool ChipMover::UpdatePath() {
    Slot* slot = _self->Slot();
    if (_self->IsDebug)
        platform::Debug::LogError(Utils::FormatText(
            "Path Update:{0} -> {1}, LastFallingSide:{2}", CoordText(slot),
            CoordText(_currentTrajectory.empty() ? nullptr : _currentTrajectory.back().Get()),
            slot && slot->FallPath ? slot->FallPath->LastOutSide : Side::Null));
    // The size serves as the mark for not found, which also covers a chip with no slot or path.
    size_t at = _currentTrajectory.size();
    if (slot && slot->FallPath) {
        slot->FallPath->UpdatePath();
        for (size_t i = 0; i < _currentTrajectory.size(); ++i)
            if (_currentTrajectory[i].Get() == slot) {
                at = i;
                break;
            }
    }
    if (at == _currentTrajectory.size()) {
        platform::Debug::LogError("Trajectory has no self slot!", _self->gameObject());
        StartOver();
        return false;
    }
    // The slots already passed stay, so the acceleration keeps counting from the fall's start.
    const auto& outcoming = slot->FallPath->Outcoming;
    // With the trajectory A, B, C, the chip in B and a new path B, D, the tail from B on is
    // replaced and the result is A, B, D. B keeps its place, so the index still points at the
    // chip's slot.
    _currentTrajectory.erase(_currentTrajectory.begin() + static_cast<std::ptrdiff_t>(at), _currentTrajectory.end());
    _currentTrajectory.insert(_currentTrajectory.end(), outcoming.begin(), outcoming.end());
    if (_self->IsDebug) {
        if (_currentTrajectory.size() > static_cast<size_t>(_currentIndex) + 1)
            platform::Debug::LogError(Utils::FormatText(
                "Prolong:{0} -> {1}, pos:{2}, lPos:{3}", CoordText(slot), CoordText(_currentTrajectory.back().Get()),
                platform::ToString(_self->Position()), platform::ToString(_self->LocalPosition())));
        else
            platform::Debug::LogError(Utils::FormatText("Landing after Path Update:{0}", CoordText(slot)));
    }
    return true;
}

void ChipMover::StartOver() {
    if (_self->IsDestroying()) {
        Land();
        return;
    }
    // The order matters: TryFall turns away a chip that is neither Unchecked nor Static, so the
    // old fall is taken off the falling set and the state reset before it is asked.
    if (_falling) _falling->RemoveFalling(_self);
    _self->ResetState();
    TryFall();
}

// ---- landing ----

void ChipMover::Land() {
    if (_self->IsDebug)
        platform::Debug::LogError(Utils::FormatText(
            "Landing:{0} -> {1}, pos:{2}, lPos:{3}", LastCoordText(*_self),
            CoordText(_currentTrajectory.empty() ? nullptr : _currentTrajectory.back().Get()),
            platform::ToString(_self->Position()), platform::ToString(_self->LocalPosition())));
    _currentTrajectory.clear();
    _currentIndex = 0;
    // A dying chip stops where it is; its direction stays until it is reset.
    if (_self->IsDestroying()) {
        if (_falling) _falling->RemoveFalling(_self);
        return;
    }
    // Parenting to the slot first makes a local position of zero mean the slot's centre. This
    // removes the overshoot of the last step.
    if (Slot* slot = _self->Slot()) _self->transform()->SetParent(slot->transform(), true);
    _self->set_LocalPosition(Vector3::zero());
    OnLand();
}

// The mover's own state is cleared before Landed, so IsFalling already answers false while the
// chip's landing code runs.
void ChipMover::OnLand() {
    _moveStartWasCalled = false;
    set_MoveDirection(Side::Null);
    _self->Landed();
}

void ChipMover::Reset() {
    if (IsRunning(_punchSequence)) _punchSequence->Complete();
    if (IsRunning(_hintSequence)) _hintSequence->Complete();
    _currentTrajectory.clear();
    _currentIndex = 0;
    _strightMoveDirection = Side::Null;
    // Written directly, not through set_MoveDirection, which could move the chip to a slot centre
    // and leaves the animator alone when the slot is blocked.
    if (_moveDirection != Side::Null) {
        if (NativeContentAnimator* animator = _self->NativeAnimator.Get()) {
            animator->SetState(FallingBool(), false);
            animator->SetState(FallBool(_moveDirection), false);
        }
        _moveDirection = Side::Null;
    }
    _moveStartWasCalled = false;
}

// ---- tweens of the visual root ----

void ChipMover::Punch(const PunchEffectByTween& settings) {
    // A zero angle means no rotation.
    Punch(settings, Vector3::zero());
}

void ChipMover::Punch(const PunchEffectByTween& settings, Vector3 angle) {
    platform::Transform* root = _self->Root();
    // A punch asked for during another is dropped, not queued.
    if (!root || IsRunning(_punchSequence)) return;
    // Strength scales each axis of the direction: (0, -1) with (0.1, 0.2) gives a punch of (0,
    // -0.2).
    const Vector3 punch{settings.Direction.x * settings.Strenght.x, settings.Direction.y * settings.Strenght.y, 0.0f};
    auto sequence = platform::Tweens::NewSequence();
    auto position = PunchPosition(*root, punch, settings);
    position->SetEase(settings.Function);
    sequence->Append(position);
    if (angle.sqrMagnitude() >= 1e-10f) {
        auto rotation = platform::DOPunchRotation(*root, angle, settings.Duration, settings.Vibrato,
                                                  static_cast<float>(settings.Elasticity));
        rotation->SetEase(settings.Function);
        // Joined, not appended, so that the turn plays together with the shift.
        sequence->Join(rotation);
    }
    // The sequence dies with the root it moves.
    sequence->SetTarget(static_cast<const platform::Object*>(root));
    _punchSequence = sequence;
}

void ChipMover::Hint(Side direction) {
    platform::Transform* root = _self->Root();
    if (!root) return;
    platform::SpriteRenderer* renderer = _self->_mainRend.Get();
    if (direction == Side::Null) {
        if (IsRunning(_hintSequence)) _hintSequence->Complete();
        if (renderer) renderer->sortingOrder = 0;
        return;
    }
    // A second wobble on the same root would drift it: the running one ends first.
    if (IsRunning(_hintSequence)) _hintSequence->Complete();
    // Raised from 0 to 1 so the wobbling chip is drawn over neighbours of order 0; the Null call
    // puts it back.
    if (renderer) renderer->sortingOrder = 1;
    const platform::Vector2Int unit = SideExtension::ToVector2Int(direction);
    const Vector3 punch{0.15f * static_cast<float>(unit.x), 0.15f * static_cast<float>(unit.y), 0.0f};
    auto sequence = platform::Tweens::NewSequence();
    sequence->Append(platform::DOPunchPosition(*root, punch, 1.167f, 1, 1.0f));
    // The wobble is meant to be ended from outside: 9999 loops of 1.167 seconds last more than
    // three hours.
    sequence->SetLoops(9999, platform::LoopType::Yoyo);
    // A handle, since the callback may run when the chip is already gone.
    platform::Handle<AChip> self(_self);
    sequence->OnComplete([self] {
        if (self) self->set_LocalPosition(Vector3::zero());
    });
    sequence->SetTarget(static_cast<const platform::Object*>(root));
    _hintSequence = sequence;
}

}  // namespace game
