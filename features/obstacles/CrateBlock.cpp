/*
 * Connects a coloured crate's layer to an animator state and a break effect, and lets nearby
 * destruction hit it. Initialize creates the two colour-checking hit sources, then
 * ApplyContentSettings stores layer and colour and shows the matching state. From then on
 * _contentReady lets OnEnable replay that state whenever the object comes back. Layer losses
 * arrive in OnChangeLayer and the end in Destroying; both use ShowDestroyEffect. OnKill clears the
 * flags and hit sources for the next use.
 */
#include "features/obstacles/CrateBlock.h"

#include <string>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/data/SlotSettings.h"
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

CrateBlock::CrateBlock(const CrateBlock& o)
    : ABlock(o),
      TransitionAnimator(o.TransitionAnimator),
      prefabName(o.prefabName),
      LayersNames(o.LayersNames),
      _damage(o._damage),
      _layer(o._layer),
      _color(o._color),
      _wasPainted(o._wasPainted) {}

void CrateBlock::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(TransitionAnimator);
}

int32_t CrateBlock::GetLayerCount() const {
    // Four state names mean three layers; an empty list gives 0 rather than -1.
    return LayersNames.empty() ? 0 : static_cast<int32_t>(LayersNames.size()) - 1;
}

std::string CrateBlock::StateOf(int32_t layer) const {
    // An index outside the list yields an empty name, which the callers test before playing
    // anything.
    if (layer < 0 || layer >= static_cast<int32_t>(LayersNames.size())) return {};
    return LayersNames[static_cast<size_t>(layer)];
}

void CrateBlock::Initialize() {
    ABlock::Initialize();
    // Replacing a pair left from a set-up without a kill ends its listening.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearMatchBeh->CheckMatchDate(true).CheckColor(true);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    _nearRiddleBeh->CheckColor(true);
}

void CrateBlock::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // Layer and colour are stored first, because the repaint and the state lookup below read them
    // back.
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), "Crate"));
    set_Color(ReadColorSetting(*this, slot, info, "Crate"));
    // Having a colour does not make the crate itself part of a match.
    CanBeMatched = false;
    ASlotContent::Repaint(this, Color());
    const std::string state = StateOf(Layer());
    // Starts the state at normalized time 1, its end, so a newly set-up crate shows the finished
    // pose instead of playing the transition.
    if (TransitionAnimator && !state.empty()) TransitionAnimator->Play(state, 0, 1.0f);
    _contentReady = true;
}

void CrateBlock::OnEnable() {
    ABlock::OnEnable();
    // Before the settings are applied the layer is not yet the level's, so there is no state worth
    // replaying.
    if (!_contentReady) return;
    // The engine's animator starts over when its object comes back; it may come back after this
    // component, so it is started here, or its start would drop the replay.
    const std::string state = StateOf(Layer());
    if (!TransitionAnimator || state.empty()) return;
    if (!TransitionAnimator->isInitialized()) TransitionAnimator->Rebind();
    TransitionAnimator->Play(state);
}

void CrateBlock::OnPress() {
    ABlock::OnPress();
    _pressed = true;
}

void CrateBlock::OnUnpress() {
    ABlock::OnUnpress();
    _pressed = false;
}

std::vector<std::string> CrateBlock::GetSoundNames() {
    std::vector<std::string> names = ABlock::GetSoundNames();
    names.push_back("StackChanged");
    return names;
}

void CrateBlock::OnChangeLayer(int32_t layer) {
    // A layer lost while the crate is held ends the press first, so the pressed look does not run
    // into the layer animation.
    if (_pressed) OnUnpress();
    if (Sound) Sound->Play("LayerDown");
    if (Animator) Animator->Play("LayerDown");
    // The new layer picks both effect and state: a drop from 3 to 2 plays prefabName followed by 2
    // and then LayersNames[2].
    ShowDestroyEffect(layer);
    const std::string state = StateOf(layer);
    if (TransitionAnimator && !state.empty()) TransitionAnimator->Play(state);
}

void CrateBlock::ShowDestroyEffect(int32_t layer) {
    // Layer changes made while the board is being prepared show no break effect.
    if (BoardSession::IsPreparing(*this)) return;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (!runtime || !runtime->EffectManager || !runtime->Content) return;
    // The pool logs a missing template; without this test the pool would hand out another effect.
    auto* prefab = runtime->Content->GetPrefab<ParticleEffect>(prefabName + std::to_string(layer));
    if (prefab) runtime->EffectManager->PlayEffect(prefab, Position(), Color());
}

int32_t CrateBlock::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreLayers, (void)ignoreSpawn;
    // Both caller flags are replaced by false, so a hit that asks to ignore layers is still
    // counted layer by layer.
    return ApplyDamageRule(_damage, [&] { return ABlock::Hit(reason, false, false); });
}

platform::Routine CrateBlock::Destroying() {
    // The effect starts before the wait, so it runs alongside the destroying animation.
    ShowDestroyEffect(Layer());
    co_yield PlayDestroying();
}

void CrateBlock::OnTakenFromPool() {
    ABlock::OnTakenFromPool();
    // Undoes the spending of the first-hit damage by a hit in the previous use.
    RestoreTemplateDamage(*this, _damage);
}

void CrateBlock::OnKill() {
    ABlock::OnKill();
    ReleaseBehaviours();
    _pressed = false;
    // Otherwise a reused crate would replay the previous crate's layer when enabled, before its
    // own settings arrive.
    _contentReady = false;
}

void CrateBlock::OnDestroy() {
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

// May run twice in a row, as on a kill followed by a destroy: the references are emptied, so the
// second call does nothing.
void CrateBlock::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game
