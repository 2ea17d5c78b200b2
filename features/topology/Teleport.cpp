/*
 * Moves a chip from the teleport's own slot to a target slot, with a view playing the swallowing
 * in between. The settings are checked first and bind the teleport to both slots; a refused target
 * leaves it unbound and idle. A transfer then holds both slots, hands the chip to the entrance
 * view, and completes in a callback that places the chip at the exit, frees the slots and restarts
 * the fall. The teleporting flag and the target are shared by all these steps, so the slots must
 * be released before the target is cleared.
 */
#include "features/topology/Teleport.h"

#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ChipMover.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/VectorText.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {
namespace {

// A target text must begin with this before it is parsed as a coordinate.
constexpr std::string_view CoordPrefix = "$p:";

// Gives the first teleport in the order of the slot's modifier list, or null when there is none.
Teleport* TeleportIn(const Slot& slot) {
    for (const auto& modifier : slot.Modifiers)
        if (auto* teleport = dynamic_cast<Teleport*>(modifier.Get())) return teleport;
    return nullptr;
}

}  // namespace

// ---- view ----

void TeleportView::Animate(AChip* chip, std::function<void()> callback) {
    platform::Transform* holder = _chipRoot ? _chipRoot.Get() : transform();
    // The holder is reset first, so a scale left on it does not carry over to this chip.
    holder->set_localScale(platform::Vector3::one());
    if (chip) {
        platform::Transform* node = chip->transform();
        node->SetParent(holder, true);
        node->set_localPosition(platform::Vector3::zero());
        // Upright whatever way the portal is turned.
        node->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, -transform()->localEulerAngles().z));
        // The inverse scale cancels a holder scaled to ChipRootScale: a value of 2 would give the
        // chip 0.5.
        const float scale = 1.0f / ChipRootScale;
        node->set_localScale({scale, scale, scale});
    }
    StartCoroutine(Swallowing(std::move(callback)));
}

platform::Routine TeleportView::Swallowing(std::function<void()> callback) {
    // The object's name doubles as the state name for both animators, so renaming the object
    // changes which state is played.
    const std::string state = gameObject()->name();
    if (_animator) _animator->Play(state);
    if (_chipAnimator) _chipAnimator->Play(state);
    if (_particles) _particles->Play();
    // The callback runs only after this wait; stopping the coroutine earlier means it never runs,
    // and the caller must then free what it holds.
    co_yield WaitForSecondsAsFixedFrames(_tpDuration);
    if (callback) callback();
}

void TeleportView::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_animator);
    remap.Remap(_chipAnimator);
    remap.Remap(_chipRoot);
    remap.Remap(_particles);
}

// ---- teleport ----

void Teleport::set_IsTeleporting(bool value) {
    // Repeating the current value does nothing, which keeps holds and releases paired and lets
    // OnKill pass false at any time.
    if (_isTeleporting == value) return;
    _isTeleporting = value;
    game::Slot* entrance = Slot();
    // The exit is looked up anew on each call, so the target must stay the same between the hold
    // and the release.
    game::Slot* exitSlot = target.Get();
    if (value) {
        Falling::Hold(*this, exitSlot, LockReason::Teleporting, this);
        Falling::Hold(*this, entrance, LockReason::Teleporting, this);
    } else {
        Falling::Release(*this, exitSlot, LockReason::Teleporting, this);
        Falling::Release(*this, entrance, LockReason::Teleporting, this);
    }
}

void Teleport::RefuseTarget(const std::string& why) {
    const game::Slot* entrance = Slot();
    platform::Debug::LogError(
        Utils::FormatText("Teleport at {0}: {1}; it has no exit and teleports nothing.",
                          entrance ? platform::ToString(entrance->Coord()) : std::string("(no slot)"), why),
        gameObject());
    ClearTarget();
}

void Teleport::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // Dropping the old target first also unregisters this teleport from its former exit, so
    // applying the same settings again is not refused as an occupied target.
    ClearTarget();
    game::Slot* entrance = slot ? slot : Slot();
    if (!info || !info->HasParameter(ExitKey)) {
        platform::Debug::LogWarning(
            Utils::FormatText("Teleport at {0} has no \"target\"; it teleports nothing.",
                              entrance ? platform::ToString(entrance->Coord()) : std::string("(no slot)")),
            gameObject());
        return;
    }
    platform::Ref<LevelParameter> parameter = info->Item(ExitKey);
    const std::string& text = parameter->Text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (text.rfind(CoordPrefix, 0) != 0) return RefuseTarget("its \"target\" \"" + text + "\" is not a coordinate");
    try {
        target_postion = parameter->Coord();
    } catch (const platform::Exception& e) {
        return RefuseTarget("its \"target\" \"" + text + "\" does not read (" + e.Message() + ")");
    }
    platform::Ref<game::SlotManager> manager = gameObject() ? SlotManager() : nullptr;
    game::Slot* exitSlot = manager ? manager->GetSlot(target_postion) : nullptr;
    const std::string where = platform::ToString(target_postion);
    if (!exitSlot) return RefuseTarget("its target " + where + " lies outside the field");
    if (!exitSlot->IsActiveSlot) return RefuseTarget("its target " + where + " is not an active slot");
    if (exitSlot == entrance) return RefuseTarget("its target is its own slot");
    if (exitSlot->TryGetTeleport()) return RefuseTarget("its target " + where + " already has a teleport");
    // Finding this teleport itself on the entrance is fine: ClearTarget leaves that registration
    // in place.
    if (entrance && entrance->TryGetTeleport() && entrance->TryGetTeleport() != this)
        return RefuseTarget("its slot is already the exit of another teleport");

    // Nothing is bound until every check has passed, so a refusal has no half-made link to undo.
    target = platform::Handle<game::Slot>(exitSlot);
    if (entrance) entrance->AddTeleport(this);
    exitSlot->AddTeleport(this);
    if (exit) {
        exit->transform()->SetParent(exitSlot->transform(), false);
        exit->gameObject()->SetActive(true);
    }
}

void Teleport::ClearTarget() {
    if (exit) {
        // Back under the teleport itself, so that a pooled teleport keeps its exit view.
        if (exit->transform()->parent() != transform()) exit->transform()->SetParent(transform(), false);
        exit->gameObject()->SetActive(false);
    }
    // The exit slot is unregistered only if it still names this teleport, so another one's
    // registration is left alone.
    if (game::Slot* exitSlot = target.Get(); exitSlot && exitSlot->TryGetTeleport() == this) exitSlot->RemoveTeleport();
    target = nullptr;
}

bool Teleport::IsBlockedByWall() const {
    const game::Slot* entrance = Slot();
    if (entrance && entrance->FallPath && entrance->FallPath->IsBlockedByWall()) return true;
    const game::Slot* exitSlot = target.Get();
    if (!exitSlot) return false;
    const platform::Vector2Int at = exitSlot->Coord();
    // The chip comes in from the side opposite to the exit's fall: if the exit falls to the
    // Bottom, a wall on its Top blocks the way.
    return Walls::IsBlocking(at, SideExtension::OppositeSide(AntiGravitation::GetDirection(at)));
}

bool Teleport::TryTeleportChip() {
    game::Slot* entrance = Slot();
    game::Slot* exitSlot = target.Get();
    if (!entrance || !exitSlot) return false;
    if (_isTeleporting) return false;
    SessionInfo* session = gameObject() ? Current() : nullptr;
    if (!session || !session->IsPlaying()) return false;
    AChip* chip = entrance->Chip();
    if (!chip) return false;
    if (!chip->IsSpawnComplete) return false;
    if (IsBlockedByWall()) return false;
    if (exitSlot->Chip()) return false;
    if (!entrance->Gravity() || !exitSlot->Gravity()) return false;
    // The time is taken when a transfer ends, so the delay counts from the end of the previous
    // transfer, not from its start.
    if (platform::Time::time() - lastTime < Delay) return false;
    if (dynamic_cast<IDestroyable*>(chip) && chip->IsDestroying()) return false;

    // Both slots are held before the chip is touched, and the flag turns down further calls until
    // Finish clears it.
    set_IsTeleporting(true);
    chip->Landed();
    const platform::Vector3 centre = entrance->transform()->position();
    chip->set_Position({centre.x, centre.y, 0.0f});
    // The view calls back later, when any of these objects may be gone; handles let Finish see
    // null instead of a dangling pointer. With no entrance view it runs at once, within this call.
    auto finish = [self = platform::Handle<Teleport>(this), held = platform::Handle<AChip>(chip),
                   from = platform::Handle<game::Slot>(entrance), to = platform::Handle<game::Slot>(exitSlot)] {
        if (self) self->Finish(held.Get(), from.Get(), to.Get());
    };
    if (enter)
        enter->Animate(chip, finish);
    else
        finish();
    return true;
}

void Teleport::Finish(AChip* chip, game::Slot* from, game::Slot* to) {
    // A chip hit while swallowed is being destroyed where it is, or is already back in the pool
    // (its handle stays good): only the slots are freed, or the exit would take a chip that is
    // leaving the field.
    if (!chip || chip->FreeInPool || chip->IsDestroying() || !to) {
        lastTime = platform::Time::time();
        set_IsTeleporting(false);
        if (from) from->QueueToFill();
        return;
    }
    to->set_Chip(chip);
    platform::Transform* node = chip->transform();
    node->set_localRotation(platform::Quaternion::identity());
    node->set_localScale({0.2f, 0.2f, 0.2f});
    platform::Handle<Project> hub = Project::Main();
    // The chip grows from 0.2 to full size in 1 / rate seconds: a fall speed of 0.1 at 60 frames
    // per second gives a rate of 6, about 0.17 seconds. A rate of zero or less cannot serve as a
    // duration, so the chip gets full size directly.
    const float rate = (hub ? hub->FallSpeed : 0.0f) * static_cast<float>(platform::Application::targetFrameRate());
    if (rate > 0.0f)
        platform::DOScale(*node, 1.0f, 1.0f / rate);
    else
        node->set_localScale(platform::Vector3::one());
    const platform::Vector2Int behind =
        SideExtension::ToVector2Int(SideExtension::OppositeSide(AntiGravitation::GetDirection(to->Coord())));
    // The chip starts half a cell behind the exit's centre, against the fall; a behind vector of
    // (0, 1) gives (0, 0.5).
    chip->set_LocalPosition({0.5f * static_cast<float>(behind.x), 0.5f * static_cast<float>(behind.y), 0.0f});
    if (from) {
        // A block that can fall travels with its chip; any other block stays at the entrance.
        if (ABlock* block = from->Block(); block && block->CanFall()) {
            from->DetachContent(block);
            to->AttachContent(block, true);
        }
    }
    lastTime = platform::Time::time();
    // The holds are lifted before the chip tries to fall and before the entrance is queued for
    // filling, so neither meets this teleport's own lock.
    set_IsTeleporting(false);
    chip->ResetState();
    chip->Mover().TryFall();
    if (from) from->QueueToFill();
    chip->OnFall(from, to);
}

// The unturned picture stands for a fall to the Bottom, which shares the default angle with any
// side not listed.
platform::Vector3 Teleport::GetAngle(Side side) {
    switch (side) {
        case Side::Right: return {0.0f, 0.0f, 90.0f};
        case Side::Top: return {0.0f, 0.0f, 180.0f};
        case Side::Left: return {0.0f, 0.0f, -90.0f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

void Teleport::RotateInGravityDirection(game::SlotManager& slotManager) {
    for (game::Slot* slot : slotManager.GetAll()) {
        if (Teleport* teleport = slot ? TeleportIn(*slot) : nullptr) teleport->TurnToGravity();
    }
}

game::Slot* Teleport::ExitSlot() const { return target.Get(); }

void Teleport::TurnToGravity() {
    game::Slot* slot = Slot();
    // A cell's first teleport speaks for the cell; another on it keeps its angle.
    if (slot && TeleportIn(*slot) != this) return;
    // Each view follows the fall of the slot it stands in, so entrance and exit may be turned
    // differently.
    if (enter && slot) enter->transform()->set_localEulerAngles(GetAngle(AntiGravitation::GetDirection(slot->Coord())));
    if (exit && target) exit->transform()->set_localEulerAngles(GetAngle(AntiGravitation::GetDirection(target->Coord())));
}

void Teleport::OnKill() {
    // A teleport ended mid-way frees the slots it holds, else they would never refill.
    if (enter) enter->StopAllCoroutines();
    // The order matters: the view is stopped so that Finish cannot run late, the slots are
    // released while the target is still known, and only then is the target cleared.
    set_IsTeleporting(false);
    ClearTarget();
    if (game::Slot* entrance = Slot(); entrance && entrance->TryGetTeleport() == this) entrance->RemoveTeleport();
    // A reused teleport need not wait for its former life's delay: at time 0 this already counts
    // as 10 seconds past.
    lastTime = -10.0f;
    ASlotModifier::OnKill();
}

void Teleport::OnRemap(platform::ObjectRemap& remap) {
    ASlotModifier::OnRemap(remap);
    // Only the two views are remapped here; the target is a field slot that ApplyContentSettings
    // binds.
    remap.Remap(enter);
    remap.Remap(exit);
}

}  // namespace game
