/*
 * Draws a layered lock over a chip and changes its picture as layers fall. Hits pass through the
 * damage rule to the base class, and OnChangeLayer compares the new layer with _currentLayer, the
 * last one handled, to choose between an immediate change and a break effect with a delayed one.
 */
#include "features/obstacles/LockBlock.h"

#include <string>

#include "board/contents/AChip.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "features/obstacles/DamageRule.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

void LockBlock::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(TransitionAnimator);
    remap.Remap(ice_1);
}

// The lock stores no colour of its own; the answer follows whatever chip its slot holds.
ItemColor LockBlock::Color() const { return ColorOfChipIn(Slot()); }

void LockBlock::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    if (LayersNames.empty())
        platform::Debug::LogError(Utils::FormatText("{0} has no layer states; it shows nothing.", name()),
                                  gameObject());
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), name()));
    Repaint(this, Color());
    _currentLayer = Layer();
    UpdateState();
}

void LockBlock::UpdateState() {
    PlayLayerState(Layer());
}

void LockBlock::PlayLayerState(int32_t layer) {
    // Layers count from 1 and names from 0: layer 3 plays the name at index 2, and layer 0 has
    // none.
    const int32_t index = layer - 1;
    if (index < 0 || index >= static_cast<int32_t>(LayersNames.size())) {
        if (!LayersNames.empty())
            platform::Debug::LogError(
                Utils::FormatText("{0} has no state for layer {1}; it keeps the one it shows.", name(),
                                  layer),
                gameObject());
        return;
    }
    if (TransitionAnimator) TransitionAnimator->Play(LayersNames[static_cast<size_t>(index)]);
}

void LockBlock::ShowDestroyEffect(int32_t layer) {
    if (IsPreparing()) return;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (!runtime || !runtime->EffectManager) return;
    runtime->EffectManager->PlayEffect<ParticleEffect>(DestroyEffectStem + std::to_string(layer), Position(),
                                                       ItemColor::Unknown);
}

void LockBlock::OnChangeLayer(int32_t layer) {
    if (_pressed) OnUnpress();
    // Names the layer that breaks, not the one revealed: going from 3 to 2 plays the effect ending
    // in 3.
    if (layer < _currentLayer) ShowDestroyEffect(_currentLayer);
    if (Sound) Sound->Play("LayerDown");
    if (layer >= _currentLayer || IsPreparing())
        PlayLayerState(layer);
    else
        StartCoroutine(DelayedStateRoutine(layer));
    // Set before the delayed routine wakes. After quick falls from 3 to 2 to 1, the routine for 2
    // finds 1 here and leaves the picture to the later one.
    _currentLayer = layer;
}

platform::Routine LockBlock::DelayedStateRoutine(int32_t layer) {
    co_yield WaitForSecondsAsFixedFrames(_delayBeforeStateChangeOnDestroy);
    // A lock killed meanwhile, or one handed out again at another layer, keeps what it shows.
    if (IsActiveContent() && _currentLayer == layer) PlayLayerState(layer);
}

int32_t LockBlock::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreLayers, (void)ignoreSpawn;
    // The base gets false for both flags, whatever the caller passed.
    return ApplyDamageRule(_damage, [this, reason] { return ABlock::Hit(reason, false, false); });
}

platform::Routine LockBlock::Destroying() {
    ShowDestroyEffect(1);
    if (Sound) Sound->Play("Destroying");
    co_yield nullptr;
}

void LockBlock::OnPress() {
    ABlock::OnPress();
    _pressed = true;
}

void LockBlock::OnUnpress() {
    ABlock::OnUnpress();
    _pressed = false;
}

void LockBlock::OnKill() {
    ABlock::OnKill();
    if (ice_1) ice_1->SetActive(true);
    // Lies below every real layer, so a delayed change still pending no longer matches, and the
    // next layer set counts as a rise, without a break effect.
    _currentLayer = -1;
}

void LockBlock::OnTakenFromPool() {
    ABlock::OnTakenFromPool();
    RestoreTemplateDamage(*this, _damage);
    // A lock pooled while pressed would otherwise run OnUnpress at its first layer change.
    _pressed = false;
}

}  // namespace game
