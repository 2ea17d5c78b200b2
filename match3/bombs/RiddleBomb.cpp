/*
 * Runs a riddle from going off to leaving its slot. MixingLogic picks a colour, lets a
 * PuzzleEffect choose the targets and fly to them, and waits until that effect is no longer
 * active. Arrivals come back through EffectReachedHandler, which makes a bomb copy, puts a burst
 * over a plain chip or hits the slot. Bursts and copies are only collected during the flight and
 * are set off after it. A burst holds its chip's slot and the riddle holds one lock per copy, so
 * both OnKill methods give back what is still held.
 */
#include "match3/bombs/RiddleBomb.h"

#include <algorithm>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/ShockWave.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/contents/SimpleChip.h"
#include "match3/Falling.h"
#include "match3/bombs/PuzzleEffect.h"
#include "board/contents/effects/ColorChoosers.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// The pool's own template of the reference, found by its name: emitting a reference the pool
// does not hold throws, and a missing template is bad data that logs and is skipped.
template <class T>
T* PoolTemplate(ContentPool* pool, T* reference) {
    return pool && reference ? pool->GetPrefab<T>(reference->name()) : nullptr;
}

}  // namespace

// ---- The burst over a plain chip ----

SimpleChipDestroyingByRiddle::SimpleChipDestroyingByRiddle() {
    // The riddle sets it off and the burst kills itself when done.
    killAfterLifetime = false;
}

void SimpleChipDestroyingByRiddle::OnRemap(platform::ObjectRemap& remap) {
    ParticleEffect::OnRemap(remap);
    remap.Remap(_animator);
    for (auto& system : _iconEffects) remap.Remap(system);
    remap.Remap(_spritesCollection);
}

// A null target changes nothing. Otherwise the burst takes the chip over at once, but the chip
// stays in its slot until DestroyRoutine removes it.
void SimpleChipDestroyingByRiddle::ReplaceTarget(SimpleChip* target) {
    if (!target) return;
    // Has to come before _target and _slot are overwritten, because the release needs both; a
    // second call would otherwise leave the first chip's slot held.
    ReleaseSlot();
    _target = platform::Handle<SimpleChip>(target);
    _slot = platform::Handle<game::Slot>(target->Slot());
    transform()->set_position(target->Position());
    if (platform::Handle<platform::SpriteRenderer> renderer = target->GetMainRenderer())
        renderer->set_enabled(false);
    // DestroyRoutine later treats the chip as its own only while IsDestroying is true.
    target->StartDestroyingExternally(HitReason::Riddle);
    _iconSprite = _spritesCollection ? _spritesCollection->Get(target->Color()) : nullptr;
    for (const auto& system : _iconEffects) {
        if (!system) continue;
        // A system without a renderer, or a colour without a sprite, keeps the texture it already
        // has.
        if (platform::Handle<platform::ParticleSystemRenderer> renderer =
                system->GetComponent<platform::ParticleSystemRenderer>();
            renderer && _iconSprite)
            renderer->material()->SetTexture("_MainTex", _iconSprite->texture);
    }
    if (_slot) {
        // ReleaseSlot must pass the same reason and chip; _holdsSlot records that there is a hold
        // to give back.
        Falling::Hold(*this, _slot.Get(), Falling::LockReason::Destroying, target);
        _holdsSlot = true;
    }
}

void SimpleChipDestroyingByRiddle::Explode() {
    StartCoroutine(DestroyRoutine());
}

// With the default delays the death effect and shock wave come 0.15 s after Explode, and the chip
// is destroyed 0.25 s later, at 0.40 s.
platform::Routine SimpleChipDestroyingByRiddle::DestroyRoutine() {
    platform::Handle<SimpleChipDestroyingByRiddle> self(this);
    if (_animator) _animator->SetTrigger("Destroying");
    co_yield WaitForSecondsAsFixedFrames(_explosionDelay);
    if (!self) co_return;

    platform::Handle<SimpleChip> chip = _target;
    // A chip killed meanwhile (a field reset) may be in use elsewhere.
    const bool live = chip && !chip->FreeInPool && chip->IsDestroying();
    if (live) {
        const ItemColor color = chip->Color();
        // The colour's number is the index into DeathEffect. A colour outside the list plays no
        // death effect, but the shock wave still goes out.
        const int32_t index = static_cast<int32_t>(color);
        platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
        AEffect* deathTemplate = nullptr;
        if (index >= 0 && index < static_cast<int32_t>(chip->DeathEffect.size()))
            deathTemplate = PoolTemplate(pool.Get(), chip->DeathEffect[static_cast<size_t>(index)].Get());
        if (AEffect* death = deathTemplate ? pool->Emit<AEffect>(deathTemplate, false, true) : nullptr) {
            death->transform()->set_position(chip->Position());
            death->Repaint(color);
            death->Play();
        }
        ShockWave::Launch(chip->Position(), WaveRadius, WaveForce, 0.0f);
    }
    co_yield WaitForSecondsAsFixedFrames(_gravityUnlockDelay);
    if (!self) co_return;

    ReleaseSlot();
    // The value of live dates from before the wait, so the pool flag is tested again: the chip may
    // have been returned in between.
    if (live && chip && !chip->FreeInPool) {
        chip->DestroyImmediately(HitReason::Riddle);
        // For the pool: the next use shows its picture again.
        if (platform::Handle<platform::SpriteRenderer> renderer = chip->GetMainRenderer())
            renderer->set_enabled(true);
    }
    // Also reached when the chip was not live, so the burst does not linger. The slot is already
    // released, so the release in OnKill does nothing.
    Kill();
}

void SimpleChipDestroyingByRiddle::ReleaseSlot() {
    if (!_holdsSlot) return;
    // Cleared before the release, so a repeated or nested call gives the hold back only once.
    _holdsSlot = false;
    if (_slot) Falling::Release(*this, _slot.Get(), Falling::LockReason::Destroying, _target.Get());
}

void SimpleChipDestroyingByRiddle::OnKill() {
    // A burst killed before it went off must not leave its chip's slot held.
    ReleaseSlot();
    // Only after ReleaseSlot, which still reads the chip and the slot.
    _target = nullptr;
    _slot = nullptr;
    _iconSprite = nullptr;
    ParticleEffect::OnKill();
}

// ---- The riddle bomb ----

platform::Handle<platform::SpriteRenderer> RiddleBomb::GetMainRenderer() {
    if (_mainRend) return _mainRend;
    return AChip::GetMainRenderer();
}

void RiddleBomb::OnRemap(platform::ObjectRemap& remap) {
    NodeBomb::OnRemap(remap);
    remap.Remap(_idleParticles);
}

// A riddle that goes off by itself takes the path of a mix, with no partner.
platform::Routine RiddleBomb::Destroying() {
    if (platform::Handle<game::CoinsAssistant> coins = RunTimeInstance() ? CoinsAssistant() : nullptr;
        coins && coins->BaseRewardSet) {
        game::Slot* slot = Slot();
        coins->AddCoinsToPool(1, slot ? slot->Chip() : nullptr);
    }
    co_yield Mixing(nullptr);
}

// Copies what is needed from the partner first, since a partner bomb is detached and killed before
// MixingLogic starts. A plain partner stays in its slot and becomes one of the targets.
platform::Routine RiddleBomb::ProcessMix(AChip* secondChip) {
    Partner partner;
    if (secondChip) {
        partner.chip = platform::Handle<AChip>(secondChip);
        partner.plain = dynamic_cast<SimpleChip*>(secondChip) != nullptr;
        if (const IColored* colored = secondChip->Colored()) {
            partner.hasColor = true;
            partner.color = colored->Color();
        }
        if (secondChip->Bomb() && secondChip->Original)
            partner.bombTemplate = platform::Handle<AChip>(secondChip->Original->GetComponent<AChip>());
        // A partner bomb is used up without going off.
        if (!partner.plain) {
            if (game::Slot* slot = secondChip->Slot()) slot->DetachContent(secondChip);
            secondChip->Kill();
        }
    }
    set_IsDestroying(true);
    if (Sound) Sound->Play("Destroying");
    co_yield MixingLogic(this, partner);
}

// The partner's colour comes first, then TargetColor, then the commonest plain chip colour on the
// field. With a red partner and a blue TargetColor the result is red. A partner whose colour is
// not physical leads straight to the field count, without trying TargetColor. With no field the
// result is Unknown.
ItemColor RiddleBomb::ChooseColor(const Partner& partner) {
    ItemColor color = partner.chip && partner.hasColor ? partner.color : TargetColor;
    if (ItemColorUtils::IsPhysicalColor(color)) return color;
    platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr;
    return field ? field->GetColorForLargestAmountChipsOnTheField<SimpleChip>() : ItemColor::Unknown;
}

// The partner is taken by value so the coroutine keeps its own copy across the waits. The
// reference bomb is used after a wait only once self has been checked.
platform::Routine RiddleBomb::MixingLogic(RiddleBomb* riddleBomb, Partner partner) {
    platform::Handle<RiddleBomb> self(riddleBomb);
    RiddleBomb& bomb = *riddleBomb;
    bomb.UpdateRuntimeLink();
    if (bomb.NativeAnimator) bomb.NativeAnimator->Play("Active");
    if (platform::Handle<platform::SpriteRenderer> renderer = bomb.GetMainRenderer())
        renderer->set_enabled(false);

    platform::Handle<ContentPool> pool = bomb.RunTimeInstance() ? bomb.Content() : nullptr;
    if (!bomb._puzzleEffect) {
        PuzzleEffect* emitted = pool ? pool->Emit<PuzzleEffect>(nullptr, false, true) : nullptr;
        if (emitted) {
            platform::Handle<PuzzleEffect> effect(emitted);
            bomb._puzzleEffect = effect;
            // The effect kills itself after its last part and may then serve another riddle.
            emitted->Killed += [self, effect] {
                // Compared first, because the riddle may hold a different effect by then, and that
                // one must stay.
                if (self && self->_puzzleEffect == effect) self->_puzzleEffect = nullptr;
            };
        } else {
            platform::Debug::LogError("Riddle bomb " + bomb.name() +
                                      " has no puzzle effect to fly: it aims at nothing");
        }
    }
    bomb._spawnedBonuses.clear();

    bomb._effectColor = bomb.ChooseColor(partner);
    // This reference decides what arrivals do: when set, targets become copies of the partner
    // bomb; when empty, they burst or are hit.
    if (partner.bombTemplate) bomb._newChipReference = partner.bombTemplate;

    // Without an effect there is no flight to wait for, and the riddle goes on to its own death.
    PuzzleEffect* effect = bomb._puzzleEffect.Get();
    if (effect) {
        effect->MaxTarget = bomb.MaxTarget;
        if (bomb.MaxTarget < 1) {
            platform::Debug::LogError("Riddle bomb " + bomb.name() +
                                      " has a target limit below 1: it picks nothing");
            effect->Targets.clear();
            effect->TargetSlots.clear();
        } else {
            effect->GetTargets(bomb._effectColor, &bomb);
            // The search may have picked the partner already; it is aimed at once.
            if (partner.plain && partner.chip && !partner.chip->FreeInPool &&
                std::find(effect->Targets.begin(), effect->Targets.end(),
                          platform::Handle<ASlotContent>(partner.chip.Get())) == effect->Targets.end())
                effect->AddTarget(partner.chip.Get());
        }
        // The riddle must not be its own target: a part arriving there would act on the slot of
        // the bomb that is waiting for the flight.
        effect->RemoveTarget(&bomb);
    }

    if (!bomb._subscribed) {
        // Kept in a field because Unsubscribe has to remove the same delegate. The subscription is
        // made before the flight, so a copy destroyed early is noticed too.
        bomb._onDestroyed =
            platform::Delegate<void(ASlotContent*)>::Member(&bomb, &RiddleBomb::ContentDestroyedHandler);
        Project::OnSlotContentDestroyed() += bomb._onDestroyed;
        bomb._subscribed = true;
    }

    if (effect) {
        // The targets, the arrival handler and the start position all have to be set before Play
        // begins the run.
        effect->Prepare(
            bomb._effectColor, PuzzleEffect::EffectMode::Targets,
            platform::Delegate<void(ASlotContent*)>::Member(&bomb, &RiddleBomb::EffectReachedHandler),
            nullptr);
        // On the bomb's slot: the slots stand at their field positions.
        if (game::Slot* slot = bomb.Slot()) {
            const platform::Vector3 at = slot->transform()->position();
            // Depth is dropped: a slot at (2, 3, -1) puts the effect at (2, 3, 0).
            effect->transform()->set_position({at.x, at.y, 0.0f});
        } else {
            effect->transform()->set_position(bomb.Position());
        }
        effect->Play();
    }
    while (self && self->_puzzleEffect && self->_puzzleEffect->IsActive()) co_yield WaitFixedFrame();
    if (!self || self->FreeInPool) co_return;

    // Moved out of the field before they are set off, so a riddle killed from here on does not
    // kill bursts that are already playing; they finish and kill themselves.
    const std::vector<platform::Handle<SimpleChipDestroyingByRiddle>> bursts =
        std::move(bomb._chipDestroyEffects);
    bomb._chipDestroyEffects.clear();
    for (const auto& burst : bursts)
        if (burst && !burst->FreeInPool) burst->Explode();
    // Runs beside the death animation. The wait further down ends when _spawnedBonuses is empty,
    // whether this routine or ContentDestroyedHandler took out the last copy.
    bomb.StartCoroutine(bomb.DestroySpawned());

    if (auto* death = pool ? pool->Emit<RiddleDeathEffect>(nullptr, false, true) : nullptr) {
        death->transform()->set_position(bomb.Position());
        death->Play();
    }

    bomb.FabricateDestroying(HitReason::Riddle);
    if (bomb.NativeAnimator) co_yield bomb.NativeAnimator->PlayAndWait("Destroying");
    if (!self || self->FreeInPool) co_return;

    while (self && !self->FreeInPool && !self->_spawnedBonuses.empty()) co_yield WaitFixedFrame();
    if (!self || self->FreeInPool) co_return;

    // Comes before the event below, so the riddle does not get the notice of its own destruction.
    // The event in turn comes before the detach, while the riddle is still in its slot.
    bomb.Unsubscribe();
    Project::OnSlotContentDestroyed().Invoke(&bomb);
    if (game::Slot* slot = bomb.Slot()) slot->DetachContent(&bomb);
    co_yield PlayingMode::Gravity;
}

// Called once for each part that arrives. A coloured match is needed only if the slot has a chip;
// a slot without one goes on to the later branches.
void RiddleBomb::EffectReachedHandler(ASlotContent* target) {
    if (!target) return;
    // Done before the early returns below, so a target that is then left alone does not keep this
    // riddle's mark.
    if (auto* targetable = dynamic_cast<ITargetable*>(target)) targetable->set_TargetedBy("");
    game::Slot* slot = target->Slot();
    if (!slot) return;

    // The riddle's own slot goes first, if it has one, then the target's. The coordinate is the
    // riddle's position on the field, or the target slot's when there is no field.
    std::vector<game::Slot*> slots;
    if (game::Slot* own = Slot()) slots.push_back(own);
    slots.push_back(slot);
    platform::Vector2Int coord = slot->Coord();
    if (platform::Handle<game::FieldAssistant> field = RunTimeInstance() ? FieldAssistant() : nullptr)
        coord = field->PosToCoord(transform()->position());
    Project::BeforeExplosion().Invoke(this, slots, coord);

    // The chip may have changed while the part flew.
    if (AChip* chip = slot->Chip()) {
        // If the riddle went for red and the chip has turned blue during the flight, it is left
        // alone.
        const IColored* colored = chip->Colored();
        if (!colored || colored->Color() != _effectColor) return;
    }
    if (ASlotContent* top = slot->CurrentContent()) top->BirthDate = -1;

    if (_newChipReference) {
        // Held before the copy is made, so the slot is already locked when the copy appears. If no
        // copy results, the lock is given back at once.
        Falling::Hold(*this, slot, Falling::LockReason::PuzzleBonus, this);
        _bonusLocks.emplace_back(slot);
        ASlotContent* made =
            _puzzleEffect ? _puzzleEffect->EmitNewChip(slot, _newChipReference.Get(), _effectColor) : nullptr;
        if (made)
            _spawnedBonuses.emplace_back(made);
        else
            ReleaseBonusLock(slot);
        return;
    }
    auto* plain = dynamic_cast<SimpleChip*>(target);
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    // A burst template the pool lacks counts as none: the chip is hit instead.
    if (plain && PoolTemplate(pool.Get(), _simpleChipDestroyEffect.Get())) {
        // The branch returns in any case, so a plain chip that changed colour, or that gets no
        // burst, is not hit instead.
        if (plain->Color() == _effectColor) TrySpawnChipDestroyByRiddleEffect(plain);
        return;
    }
    // Reached by targets that are not plain chips, and by plain ones when the pool has no burst
    // template.
    slot->Hit(HitReason::Riddle, false);
}

// A chip already being destroyed gets no second burst, and one without a slot or still spawning is
// passed over.
void RiddleBomb::TrySpawnChipDestroyByRiddleEffect(SimpleChip* target) {
    if (!target || !target->Slot() || target->IsDestroying() || !target->IsSpawnComplete) return;
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    if (!pool) return;
    SimpleChipDestroyingByRiddle* burstTemplate = PoolTemplate(pool.Get(), _simpleChipDestroyEffect.Get());
    auto* burst =
        burstTemplate ? pool->Emit<SimpleChipDestroyingByRiddle>(burstTemplate, false, true) : nullptr;
    if (!burst) return;
    // Hides the chip and holds its slot now; the burst then waits in _chipDestroyEffects until
    // MixingLogic sets all of them off together.
    burst->ReplaceTarget(target);
    _chipDestroyEffects.emplace_back(burst);
}

void RiddleBomb::ReleaseBonusLock(ASlotContent* bonus) {
    // Uses LastSlot because a copy that was hit or destroyed may have left its slot already.
    if (bonus) ReleaseBonusLock(bonus->LastSlot());
}

// Takes out one entry per release, so entries and locks stay in step: [A, A, B] becomes [A, B]
// after releasing A. A slot not in the list is ignored, which makes a second call for the same
// copy harmless.
void RiddleBomb::ReleaseBonusLock(game::Slot* slot) {
    if (!slot) return;
    auto it = std::find(_bonusLocks.begin(), _bonusLocks.end(), platform::Handle<game::Slot>(slot));
    if (it == _bonusLocks.end()) return;
    _bonusLocks.erase(it);
    Falling::Release(*this, slot, Falling::LockReason::PuzzleBonus, this);
}

// Hears of other contents destroyed on the board as well and acts only on this riddle's copies.
// Taking the copy out here keeps MixingLogic from waiting for something already gone.
void RiddleBomb::ContentDestroyedHandler(ASlotContent* content) {
    auto it =
        std::find(_spawnedBonuses.begin(), _spawnedBonuses.end(), platform::Handle<ASlotContent>(content));
    if (it == _spawnedBonuses.end()) return;
    _spawnedBonuses.erase(it);
    ReleaseBonusLock(content);
}

// Sets the copies off from the end of the list, in rounds SpawnedDelay apart. Five copies with 2
// drawn each time go as 2, 2 and 1, at 0, 0.2 and 0.4 s.
platform::Routine RiddleBomb::DestroySpawned() {
    platform::Handle<RiddleBomb> self(this);
    while (self && !self->FreeInPool && !self->_spawnedBonuses.empty()) {
        const int32_t count = ConsequentRandom::Range(2, 4);
        for (int32_t i = 0; i < count && !_spawnedBonuses.empty(); ++i) {
            platform::Handle<ASlotContent> bonus = _spawnedBonuses.back();
            // Removed before the hit, so if the hit destroys the copy, ContentDestroyedHandler no
            // longer finds it and the list is not changed twice.
            _spawnedBonuses.pop_back();
            if (!bonus) continue;
            if (!bonus->Slot())
                platform::Debug::LogError("NO slot!");
            else
                bonus->Hit(HitReason::Riddle, false, true);
            ReleaseBonusLock(bonus.Get());
        }
        co_yield WaitForSecondsAsFixedFrames(SpawnedDelay);
    }
}

void RiddleBomb::Unsubscribe() {
    // Both MixingLogic and OnKill come here, so the second call has to do nothing.
    if (!_subscribed) return;
    Project::OnSlotContentDestroyed() -= _onDestroyed;
    _subscribed = false;
}

// Serves a riddle that ran to its end as well as one killed halfway, so each step copes with there
// being nothing left to undo.
void RiddleBomb::OnKill() {
    Unsubscribe();
    if (platform::Handle<PuzzleEffect> effect = _puzzleEffect) {
        // Cleared before the kill, so the Killed handler set in MixingLogic finds no match. An
        // effect already back in the pool is not killed again.
        _puzzleEffect = nullptr;
        if (!effect->FreeInPool) effect->Kill();
    }
    if (platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer()) renderer->set_enabled(true);
    // Copies still waiting hold their slots; bursts not yet set off hold their chips'.
    _spawnedBonuses.clear();
    // Moved out first, so a nested ReleaseBonusLock finds no entry and cannot release the same
    // lock twice.
    const std::vector<platform::Handle<game::Slot>> held = std::move(_bonusLocks);
    _bonusLocks.clear();
    for (const auto& slot : held)
        if (slot) Falling::Release(*this, slot.Get(), Falling::LockReason::PuzzleBonus, this);
    const std::vector<platform::Handle<SimpleChipDestroyingByRiddle>> bursts = std::move(_chipDestroyEffects);
    _chipDestroyEffects.clear();
    for (const auto& burst : bursts)
        if (burst && !burst->FreeInPool) burst->Kill();
    // A pooled riddle must start afresh: a leftover reference would turn the next targets into
    // bombs, and a leftover TargetColor could decide the next colour.
    _newChipReference = nullptr;
    _effectColor = ItemColor::Unknown;
    TargetColor = ItemColor::Unknown;
    MaxTarget = 99999;
    NodeBomb::OnKill();
}

}  // namespace game
