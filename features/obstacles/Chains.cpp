/*
 * Drives the chains' animator through three kinds of state: idle or break, shake, and blink.
 * SetState is the entry for layer changes, TryShake for board events, and a self-renewing delayed
 * call for blinks. The _isAnimating flag, held for a set time by TrackAnimation, keeps shakes and
 * blinks from cutting into a running change. Both delayed calls capture this object, so OnKill and
 * OnDestroy stop them.
 */
#include "features/obstacles/Chains.h"

#include "board/contents/AChip.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/slots/Slot.h"
#include "board/contents/LevelSettings.h"
#include "features/obstacles/DamageRule.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace game {

Chains::Chains(const Chains& o)
    : ABlock(o),
      TransitionAnimator(o.TransitionAnimator),
      LayersNames(o.LayersNames),
      DestroyNames(o.DestroyNames),
      BlinkNames(o.BlinkNames),
      ShakeNames(o.ShakeNames),
      effects(o.effects),
      _damage(o._damage),
      _randomBlinkInterval(o._randomBlinkInterval),
      _changeDuration(o._changeDuration),
      _shakeDuration(o._shakeDuration),
      _layer(o._layer),
      _wasPainted(o._wasPainted) {}

void Chains::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(TransitionAnimator);
    for (auto& effect : effects) remap.Remap(effect);
}

ItemColor Chains::Color() const { return ColorOfChipIn(Slot()); }

void Chains::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), "Chains"));
    // The colour comes from the chip in the slot at this moment, not from the level settings.
    ASlotContent::Repaint(this, Color());
    SetState(Layer());
}

void Chains::OnChangeLayer(int32_t layer) {
    if (Sound) Sound->Play("LayerDown");
    SetState(layer);
}

// States are layers minus one. From layer 2 to 1 the state falls from 1 to 0, so DestroyNames[1]
// and effects[1] play. From layer 1 to 0 it would be -1, so DestroyNames[0] and effects[0] play
// and the stored state is held at 0 to stay a valid index. An equal or higher state plays the idle
// animation instead.
void Chains::SetState(int32_t layer) {
    const int32_t state = layer - 1;
    if (state < _currentState) {
        PlayState(DestroyNames, _currentState);
        DestroyEffect(layer);
    } else {
        PlayState(LayersNames, state);
    }
    TrackAnimation(_changeDuration);
    _currentState = state < 0 ? 0 : state;
    RestartBlinking();
}

void Chains::PlayState(const std::vector<std::string>& names, int32_t index) {
    // A missing animator or a list too short for the index means no animation, not an error.
    if (!TransitionAnimator || index < 0 || index >= static_cast<int32_t>(names.size())) return;
    TransitionAnimator->Play(names[static_cast<size_t>(index)]);
}

void Chains::DestroyEffect(int32_t layer) {
    if (layer < 0 || layer >= static_cast<int32_t>(effects.size())) return;
    if (ParticleEffect* effect = effects[static_cast<size_t>(layer)].Get()) PlayInnerParticles(effect);
}

void Chains::StopTransition() {
    if (_translitionTween && _translitionTween->IsActive()) _translitionTween->Kill();
    _translitionTween.reset();
}

void Chains::TrackAnimation(float duration) {
    // The earlier call must go first, or it would clear the flag too soon: a 1 s shake followed
    // after 0.5 s by a 2 s change stays busy until 2.5 s, not 1 s.
    StopTransition();
    _isAnimating = true;
    _translitionTween = platform::Tweens::DelayedCall(duration, [this] { _isAnimating = false; }, false);
    _translitionTween->SetTarget(gameObject());
}

void Chains::StopBlinking() {
    if (_blinkTween && _blinkTween->IsActive()) _blinkTween->Kill();
    _blinkTween.reset();
}

void Chains::RestartBlinking() {
    StopBlinking();
    ScheduleBlink();
}

bool Chains::IsBlinkPending() const {
    return _blinkTween && _blinkTween->IsActive();
}

void Chains::ScheduleBlink() {
    // Visual only: the pause does not come from the board's logic stream.
    const float pause = platform::EngineRandom::Range(_randomBlinkInterval.x, _randomBlinkInterval.y);
    _blinkTween = platform::Tweens::DelayedCall(pause, [this] { BlinkAndDelayNext(); }, false);
    _blinkTween->SetTarget(gameObject());
}

void Chains::BlinkAndDelayNext() {
    // A blink that falls under a cover or into a running animation is dropped, but the next one is
    // still scheduled, so blinking resumes by itself.
    if (!IsUnderCover() && !_isAnimating) PlayState(BlinkNames, _currentState);
    // The finished call is not killed here: this runs inside it.
    ScheduleBlink();
}

bool Chains::IsUnderCover() const {
    game::Slot* slot = Slot();
    return slot && slot->Cover;
}

void Chains::TryShake() {
    if (_isAnimating || IsUnderCover()) return;
    if (Sound) Sound->Play("Press");
    PlayState(ShakeNames, _currentState);
    TrackAnimation(_shakeDuration);
    // Starts a fresh pause, so a blink that was nearly due does not follow right after the shake.
    RestartBlinking();
}

void Chains::SlotContentPrepareToDestroyHandler(ASlotContent* content) {
    if (!content || content == this || !IsActiveContent()) return;
    // The slot the content was last in is compared, so a content that has already left its slot
    // still counts as a neighbour.
    game::Slot* last = content->LastSlot();
    if (!last) return;
    game::Slot* own = Slot();
    for (Side side : SideExtension::AllSides)
        if ((*own)[side] == last) {
            TryShake();
            return;
        }
}

void Chains::SlotPressHandler(game::Slot* slot) {
    // The null test matters: without it a null slot would equal the Slot() of chains that have
    // none.
    if (slot && slot == Slot() && IsActiveContent()) TryShake();
}

void Chains::OnEnable() {
    ABlock::OnEnable();
    // Guards against a second enable, which would bind both handlers twice.
    if (_listening) return;
    _listening = true;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &Chains::SlotContentPrepareToDestroyHandler);
    Project::OnSlotPress() += platform::Bind(this, &Chains::SlotPressHandler);
}

void Chains::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &Chains::SlotContentPrepareToDestroyHandler);
        Project::OnSlotPress() -= platform::Bind(this, &Chains::SlotPressHandler);
    }
    ABlock::OnDisable();
}

int32_t Chains::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreSpawn;
    // The caller's ignoreSpawn is dropped: the core hit gets false in its place.
    return ApplyDamageRule(_damage, [&] { return ABlock::Hit(reason, ignoreLayers, false); });
}

platform::Routine Chains::Destroying() {
    DestroyEffect(0);
    if (Sound) Sound->Play("Destroying");
    co_yield nullptr;
}

void Chains::OnTakenFromPool() {
    ABlock::OnTakenFromPool();
    // A hit in the previous use may have spent the first-hit damage, so it is read again from the
    // template.
    RestoreTemplateDamage(*this, _damage);
}

void Chains::OnKill() {
    StopBlinking();
    StopTransition();
    // Cleared by hand, because a killed delayed call no longer does it.
    _isAnimating = false;
    // A leftover state of 1 would make the next use at layer 1 look like a loss and play the
    // break.
    _currentState = 0;
    ABlock::OnKill();
}

void Chains::OnDestroy() {
    StopBlinking();
    StopTransition();
    ABlock::OnDestroy();
}

}  // namespace game
