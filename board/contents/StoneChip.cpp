/*
 * Runs a layered stone from its level data to its last crush. Initialize attaches two behaviours,
 * for matches and for riddle destruction nearby, with NeedHit as their condition.
 * ApplyContentSettings sets the layer count and calls OnChangeLayer, which swaps the picture and
 * asks for a crush effect when the new count is below _currentLayer, the one last shown. Kill and
 * destroy both release the behaviours.
 */
#include "board/contents/StoneChip.h"

#include <string>

#include "board/contents/BoardSession.h"
#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

// Leaves both behaviours null, since each is bound to the stone that made it; Initialize gives the
// copy its own.
StoneChip::StoneChip(const StoneChip& o)
    : AChip(o),
      ExpectedLineExplosionHitsCount(o.ExpectedLineExplosionHitsCount),
      _renderer(o._renderer),
      _layers(o._layers),
      _destroyEffectName(o._destroyEffectName),
      _layer(o._layer),
      _currentLayer(o._currentLayer) {}

void StoneChip::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    remap.Remap(_renderer);
}

int32_t StoneChip::GetLayerCount() const {
    return static_cast<int32_t>(_layers.size());
}

void StoneChip::Initialize() {
    // Replacing a pair left from a set-up without a kill ends its listening.
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearMatchBeh->CheckCondition(platform::Bind(this, &StoneChip::NeedHit));
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    _nearRiddleBeh->CheckCondition(platform::Bind(this, &StoneChip::NeedHit));
    AChip::Initialize();
}

// Besides other stones, refuses null, the stone itself and any pair where either one has no slot.
bool StoneChip::NeedHit(ASlotContent* content) {
    if (!content || content == this) return false;
    return !dynamic_cast<StoneChip*>(content) && content->Slot() && Slot();
}

void StoneChip::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    (void)slot;
    int32_t layer = 0;
    if (info) {
        platform::Ref<LevelParameter> parameter = info->Item(LayerKey);
        try {
            layer = parameter->Int();
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(
                Utils::FormatText("Stone {0}: its layer \"{1}\" is not a number ({2}); it gets 1 layer.",
                                  name(), parameter->Text, e.Message()),
                gameObject());
        }
    }
    if (layer < 0) {
        platform::Debug::LogError(
            Utils::FormatText("Stone {0}: its layer {1} is below 0; it gets 1 layer.", name(), layer),
            gameObject());
        layer = 0;
    }
    // Missing data, unreadable text and negative numbers all arrive here as 0. The count must be
    // set before OnChangeLayer, which picks the picture from Layer() and not from its argument.
    set_Layer(layer == 0 ? 1 : layer);
    OnChangeLayer(Layer());
}

void StoneChip::OnChangeLayer(int32_t layer) {
    if (Sound) Sound->Play("LayerDown");
    // With three pictures, layers 1 to 3 map to entries 0 to 2; layer 4 only logs, and the count
    // itself stays as set.
    const int32_t index = Layer() - 1;
    if (_renderer && index >= 0 && index < GetLayerCount())
        _renderer->sprite = _layers[static_cast<size_t>(index)];
    else
        platform::Debug::LogError(
            Utils::FormatText("Stone {0} has no picture for layer {1}; it keeps the one it shows.", name(),
                              Layer()),
            gameObject());
    // Going from 3 to 2 asks for the effect whose name ends in 3, the layer just lost. On first
    // display _currentLayer is -1, below any valid count, so nothing is crushed.
    if (layer < _currentLayer) ShowCrushEffect(_currentLayer);
    _currentLayer = layer;
}

void StoneChip::ShowCrushEffect(int32_t layer) {
    if (BoardSession::IsPreparing(*this)) return;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (!runtime || !runtime->EffectManager) return;
    runtime->EffectManager->PlayEffect<AEffect>(_destroyEffectName + std::to_string(layer), Position(),
                                                ItemColor::Unknown);
}

int32_t StoneChip::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreSpawn;
    AChip::Hit(reason, ignoreLayers, false);
    return 0;
}

platform::Routine StoneChip::Destroying() {
    ShowCrushEffect(1);
    co_yield nullptr;
}

void StoneChip::OnKill() {
    if (Sound) Sound->Play("Destroying");
    ReleaseBehaviours();
    // A copy handed out again starts as a fresh stone.
    _currentLayer = -1;
    ExpectedLineExplosionHitsCount = 0;
    AChip::OnKill();
}

void StoneChip::OnDestroy() {
    ReleaseBehaviours();
    AChip::OnDestroy();
}

// Leaves both references empty, so an OnDestroy that follows OnKill finds nothing to release
// twice.
void StoneChip::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game
