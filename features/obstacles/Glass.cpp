/*
 * Runs a layered floor that wears down as chips on it are destroyed. Awake creates the hit source
 * and filters it through HitCondition, while the layer count drives the pictures and particles.
 * The two lists are indexed differently: layer k shows States element k - 1, but the drop to layer
 * k plays Effects element k.
 */
#include "features/obstacles/Glass.h"

#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/EscapeChip.h"
#include "platform/scene/GameObject.h"

namespace game {

Glass::Glass(const Glass& o)
    : ASlotModifier(o), States(o.States), Effects(o.Effects), _layer(o._layer), _targetedBy(o._targetedBy) {}

void Glass::OnRemap(platform::ObjectRemap& remap) {
    ASlotModifier::OnRemap(remap);
    for (auto& state : States) remap.Remap(state);
    for (auto& effect : Effects) remap.Remap(effect);
}

void Glass::Awake() {
    ASlotModifier::Awake();
    _aboveDestroyedBeh = platform::MakeRef<HitOnAboveChipDestroyed>(this);
    // Must be set on each new hit source, or stones and escape chips would no longer be filtered
    // out.
    _aboveDestroyedBeh->CheckCondition(platform::Bind(this, &Glass::HitCondition));
}

void Glass::OnDestroy() {
    if (_aboveDestroyedBeh) _aboveDestroyedBeh->OnDestroy();
    _aboveDestroyedBeh.reset();
    ASlotModifier::OnDestroy();
}

bool Glass::CanReceiveDamage(game::HitReason reason) {
    // Naming ASlotContent bypasses any version in ASlotModifier; Hit below does the same.
    return ASlotContent::CanReceiveDamage(reason);
}

int32_t Glass::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    return ASlotContent::Hit(reason, ignoreLayers, ignoreSpawn);
}

bool Glass::HitCondition(ASlotContent* hitContent) {
    if (!hitContent || dynamic_cast<StoneChip*>(hitContent) || dynamic_cast<EscapeChip*>(hitContent)) return false;
    // Content replaced by new content was not really destroyed on the glass, so it costs no layer.
    return hitContent->HitReason() != game::HitReason::NewContentArrival;
}

void Glass::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), "Glass"));
    SetState(Layer() - 1);
}

void Glass::SetState(int32_t state) {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i]) States[i]->SetActive(static_cast<int32_t>(i) == state);
}

int32_t Glass::ShownState() const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i] && States[i]->activeSelf()) return static_cast<int32_t>(i);
    return -1;
}

void Glass::OnChangeLayer(int32_t layer) {
    if (Animator) Animator->Play("LayerDown");
    if (Sound) Sound->Play("LayerDown");
    // A drop from 3 to 2 plays effect 2 and then shows state 1.
    DestroyEffect(layer);
    SetState(layer - 1);
}

void Glass::DestroyEffect(int32_t layer) {
    // A short Effects list is allowed: layers beyond it drop without particles.
    if (layer < 0 || layer >= static_cast<int32_t>(Effects.size())) return;
    if (ParticleEffect* effect = Effects[static_cast<size_t>(layer)].Get()) PlayInnerParticles(effect);
}

platform::Routine Glass::Destroying() {
    // Started before the wait, so the particles accompany the breaking animation.
    DestroyEffect(0);
    co_yield PlayDestroying();
}

}  // namespace game
