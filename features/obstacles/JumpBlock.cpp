/*
 * Makes small blocks hop from chip to chip after a player move. JumpReaction collects the slots
 * showing such a block and starts TryJump on each; TryJump picks a neighbour, locks both slots,
 * leaves the old one, plays the hop and then either attaches to the target or destroys the block.
 * _isJumping covers the time off the board and keeps out both hits and a second hop. Idle
 * animations run on their own timer, which is stopped for a hop and started again on landing.
 * Targets are drawn from the logic stream, idles from the engine's own random numbers.
 */
#include "features/obstacles/JumpBlock.h"

#include <utility>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/engine/ConsequentRandom.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

std::map<Side, std::string> DefaultAnims() {
    return {{Side::Top, "jump backward"},
            {Side::Bottom, "jump forward"},
            {Side::Left, "jump left"},
            {Side::Right, "jump right"}};
}

// The chip a landing block would sit on; none when it is gone or on its way out.
AChip* LivingChip(game::Slot* slot) {
    // Used both for the landing check and for choosing the parent, so a chip being destroyed
    // counts as missing in both.
    AChip* chip = slot ? slot->Chip() : nullptr;
    return chip && !chip->IsDestroying() ? chip : nullptr;
}

}  // namespace

JumpBlock::JumpBlock() : _anims(DefaultAnims()) {}

JumpBlock::JumpBlock(const JumpBlock& o)
    : ABlock(o), IDestroyable(o), _anims(o._anims), _icon(o._icon), _randomIdleInterval(o._randomIdleInterval) {}

void JumpBlock::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_icon);
}

void JumpBlock::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    ABlock::Setup(slot, rectSize);
    // Setup can run more than once on a block; the old hit sources are shut down first, so that
    // one match does not reach it through two of them.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    RestartIdle();
}

bool JumpBlock::CanReceiveDamage(game::HitReason reason) {
    (void)reason;
    return !_isJumping;
}

bool JumpBlock::IsIdleScheduled() const {
    return _idleTween && _idleTween->IsActive();
}

void JumpBlock::KillIdle() {
    if (_idleTween && _idleTween->IsActive()) _idleTween->Kill();
    _idleTween.reset();
}

// The first pause is drawn from 0.5 to x and later ones from x to y. With the default interval the
// first idle comes after 0.5 to 3 seconds, the following ones 3 to 6 seconds apart.
void JumpBlock::RestartIdle() {
    KillIdle();
    // Looks only: the pauses never touch the board's logic stream.
    const float delay = platform::EngineRandom::Range(0.5f, _randomIdleInterval.x);
    _idleTween = platform::Tweens::DelayedCall(delay, [this] { IdleAndDelayNext(); }, false);
    _idleTween->SetTarget(gameObject());
}

void JumpBlock::IdleAndDelayNext() {
    // An inactive object skips this idle, yet the next one is still scheduled, so the chain goes
    // on once it is active again.
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlayIdle());
    // The finished call is not killed here: this runs inside it.
    const float delay = platform::EngineRandom::Range(_randomIdleInterval.x, _randomIdleInterval.y);
    _idleTween = platform::Tweens::DelayedCall(delay, [this] { IdleAndDelayNext(); }, false);
    _idleTween->SetTarget(gameObject());
}

platform::Routine JumpBlock::PlayIdle() {
    if (!NativeAnimator) co_return;
    const char* name = platform::EngineRandom::value() < 0.5f ? IdleName : IdleSecondName;
    co_yield NativeAnimator->PlayAndWait(name);
}

void JumpBlock::LockSlot(game::Slot* slot) {
    if (!slot) return;
    Falling::Hold(*this, slot, LockReason::PetMove, this);
    // The record lets OnKill release the lock when the block dies in mid-hop.
    _lockedSlots.emplace_back(slot);
}

void JumpBlock::UnlockSlot(game::Slot* slot) {
    if (!slot) return;
    Falling::Release(*this, slot, LockReason::PetMove, this);
    // Drops one record for the one lock released above.
    for (auto it = _lockedSlots.begin(); it != _lockedSlots.end(); ++it)
        if (it->Get() == slot) {
            _lockedSlots.erase(it);
            break;
        }
}

void JumpBlock::ClearLockedSLots() {
    // The locks are released only outside board preparation; the records are dropped either way.
    if (!BoardSession::IsPreparing(*this))
        for (const auto& slot : _lockedSlots)
            if (slot) Falling::Release(*this, slot.Get(), LockReason::PetMove, this);
    _lockedSlots.clear();
}

platform::Routine JumpBlock::TryJump() {
    // Held as handles, because the waits below give the slots time to disappear; each is tested
    // again after them.
    platform::Handle<game::Slot> start(Slot());
    if (!start || !start->FallPath || _isJumping || IsDestroying()) co_return;

    _availableForJumpSlots.clear();
    std::vector<platform::Handle<game::Slot>> generators;
    for (const auto& entry : start->FallPath->NearSlot) {
        game::Slot* near = entry.Value.Get();
        if (!SideExtension::IsStraight(entry.Key) || !near) continue;
        // The gravity lock test also rules out slots that another block hopping in the same run
        // already holds.
        if (near->IsGravityLocked() || near->IsBlockedByContent() || !near->Chip()) continue;
        if (Walls::IsBlocking(start->Coord(), entry.Key)) continue;
        // A generator's chip is the last resort: the block would sit where new chips are born.
        (near->IsGenerator ? generators : _availableForJumpSlots).emplace_back(near);
    }
    platform::Handle<game::Slot> target;
    if (!_availableForJumpSlots.empty())
        target = ConsequentRandom::RandomElement(_availableForJumpSlots);
    else if (!generators.empty())
        target = ConsequentRandom::RandomElement(generators);
    // Nothing has been changed up to here, so a block with nowhere to go stays put and keeps its
    // idle timer.
    if (!target) co_return;

    KillIdle();
    if (NativeAnimator) NativeAnimator->ResetTriggers();
    // Both held before the first wait, so another block of this run neither picks the target nor
    // the slot this one leaves.
    LockSlot(start.Get());
    LockSlot(target.Get());

    const Side direction = SideExtension::ToSide(target->Coord() - start->Coord());
    start->DetachContent(static_cast<ABlock*>(this));
    _isJumping = true;
    // A direction without an animation still waits one fixed frame, so the hop goes on without a
    // picture.
    auto anim = _anims.find(direction);
    if (NativeAnimator && anim != _anims.end())
        co_yield NativeAnimator->PlayAndWait(anim->second);
    else
        co_yield WaitFixedFrame();

    // Runs beside this routine: it changes the parent a frame later, while the wait below leaves
    // time for that before the block is attached.
    StartCoroutine(UpdatePosition(target.Get()));
    co_yield WaitForSecondsAsFixedFrames(0.1f);

    // Both locks go before the outcome is decided, so a block that dies on landing leaves neither
    // slot held.
    UnlockSlot(start.Get());
    UnlockSlot(target.Get());
    // A block already standing there (one dropped in meanwhile) is not overwritten either.
    if (!target || !LivingChip(target.Get()) || (target->Block() && target->Block() != this)) {
        Destroy();
    } else {
        target->AttachContent(static_cast<ABlock*>(this), true);
        RestartIdle();
    }
    _isJumping = false;
    // The chip left behind tries to match only now, when its slot is no longer locked.
    if (start)
        if (AChip* left = start->Chip()) left->TryMatch();
}

platform::Routine JumpBlock::UpdatePosition(game::Slot* target) {
    platform::Handle<game::Slot> slot(target);
    if (NativeAnimator) NativeAnimator->Play(IdleName);
    co_yield nullptr;
    if (!slot) co_return;
    AChip* chip = LivingChip(slot.Get());
    // The chip is preferred as parent so that the block moves along with it; the slot stands in
    // when no living chip is there. Zeroing the local position then centres the block on that
    // parent.
    transform()->SetParent(chip ? chip->transform() : slot->transform(), true);
    transform()->set_localPosition(platform::Vector3::zero());
}

platform::Routine JumpBlock::Destroying() {
    // Stops the timer first, or an idle could start over the end animation.
    KillIdle();
    if (NativeAnimator) {
        NativeAnimator->ResetTriggers();
        co_yield NativeAnimator->ForceStateAndWait(EndName);
    }
    co_yield platform::WaitForEndOfFrame{};
}

void JumpBlock::OnKill() {
    KillIdle();
    _isJumping = false;
    // A block killed in mid-hop still holds its two slots, and they would stay closed to falling
    // chips without this.
    ClearLockedSLots();
    ABlock::OnKill();
    ReleaseBehaviours();
}

void JumpBlock::OnDestroy() {
    KillIdle();
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

// The references are cleared after the calls, so OnDestroy following OnKill finds nothing left to
// shut down.
void JumpBlock::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

platform::Routine JumpReaction::React(SlotManager* slotManager) {
    jumperSlots.clear();
    if (!slotManager) co_return;
    for (game::Slot* slot : slotManager->GetAllActive())
        if (dynamic_cast<JumpBlock*>(slot->CurrentContent())) jumperSlots.emplace_back(slot);
    if (jumperSlots.empty()) co_return;
    // Each hop runs at once up to its first wait, holding its slots before the next block looks.
    for (const auto& slot : jumperSlots) {
        if (!slot) continue;
        // Looked up again, because hops started earlier in this loop may have changed what the
        // slot holds.
        auto* block = dynamic_cast<JumpBlock*>(slot->CurrentContent());
        if (block && block->gameObject()->activeInHierarchy()) block->StartCoroutine(block->TryJump());
    }
    co_yield ReactionResult::Gravity;
}

void RegisterJumpReaction() {
    // The static local is initialised once, so further calls register nothing.
    static const bool registered = Reaction::Register("JumpReaction", &Reaction::Make<JumpReaction>);
    (void)registered;
}

}  // namespace game
