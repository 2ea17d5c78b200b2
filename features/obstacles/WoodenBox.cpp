/*
 * Keeps a box's animation in step with its layer and owns the two hit sources that let neighbours
 * damage it. OnChangeLayer compares the new layer with _currentState to tell a gain from a loss,
 * while the last break goes through Destroying. The hit sources live from Initialize until the
 * kill or destroy.
 */
#include "features/obstacles/WoodenBox.h"

#include <string>

#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

// The hit sources are left empty because they are built around their owner's pointer; Initialize
// makes the copy its own.
WoodenBox::WoodenBox(const WoodenBox& o)
    : ABlock(o),
      _icon(o._icon),
      _destroyParticlesSpawnDelay(o._destroyParticlesSpawnDelay),
      _desrtoyingNames(o._desrtoyingNames),
      _layerNames(o._layerNames),
      _destroyEffects(o._destroyEffects),
      _currentState(o._currentState),
      _layer(o._layer) {}

void WoodenBox::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_icon);
    for (platform::Handle<ParticleEffect>& effect : _destroyEffects) remap.Remap(effect);
}

void WoodenBox::Initialize() {
    ABlock::Initialize();
    // Initialize may run again on the same box; without this the old hit sources would not be told
    // to stop.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

void WoodenBox::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // A template without layer states is logged by the reader and shows nothing.
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), name()));
    OnChangeLayer(Layer());
}

void WoodenBox::ForceState(const std::vector<std::string>& names, int32_t index, const char* what) {
    if (index < 0 || index >= static_cast<int32_t>(names.size())) {
        // An empty list was reported when the box was set up; a short one is reported here.
        if (!names.empty())
            platform::Debug::LogError(
                Utils::FormatText("{0} has no {1} state {2}; it keeps the one it shows.", name(), what,
                                  index),
                gameObject());
        return;
    }
    if (NativeAnimator) NativeAnimator->ForceState(names[static_cast<size_t>(index)]);
}

void WoodenBox::OnChangeLayer(int32_t layer) {
    // _currentState is the shown layer minus one, so showing layer 3 means 2. A drop to 2 tests 2
    // < 2, which is false, and breaks with entry 2; a first show has -1 and takes the idle branch.
    if (_currentState < layer) {
        ForceState(_layerNames, layer - 1, "idle");
    } else {
        if (Sound) Sound->Play("LayerDown");
        // The element of the layer reached, fixed now: a later change must not redirect it.
        StartCoroutine(ParticlesRoutine(layer));
        ForceState(_desrtoyingNames, layer, "break");
    }
    _currentState = layer - 1;
}

platform::Routine WoodenBox::ParticlesRoutine(int32_t element) {
    co_yield WaitForSecondsAsFixedFrames(_destroyParticlesSpawnDelay);
    // Checked after the wait, so a layer without particles takes just as long.
    if (element < 0 || element >= static_cast<int32_t>(_destroyEffects.size())) co_return;
    if (ParticleEffect* effect = _destroyEffects[static_cast<size_t>(element)].Get())
        PlayInnerParticles(effect);
}

platform::Routine WoodenBox::Destroying() {
    _currentState = 0;
    ForceState(_desrtoyingNames, 0, "break");
    _currentState = -1;
    // Waited for, so that the routine does not end before the last particles have started.
    co_yield ParticlesRoutine(0);
}

void WoodenBox::OnKill() {
    if (Sound) Sound->Play("Destroying");
    _currentState = -1;
    ABlock::OnKill();
    ReleaseBehaviours();
}

void WoodenBox::OnDestroy() {
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

// Each source is told to end before its reference is dropped. A second call finds both empty and
// does nothing, so OnDestroy may follow OnKill.
void WoodenBox::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game
