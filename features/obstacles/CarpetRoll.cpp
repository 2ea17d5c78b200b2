/*
 * Shows the picture of the roll's layer and, when it is destroyed, turns it into carpet and a
 * four-way blast. Setup creates the two hit sources, ApplyContentSettings gives the first layer,
 * and OnChangeLayer either swaps the picture at once or starts a delayed routine. _currentLayer
 * links these steps: it holds the last layer reported and is what the delayed routine finally
 * draws. OnKill puts back what Destroying hid, so the object can be used again.
 */
#include "features/obstacles/CarpetRoll.h"

#include <memory>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "features/obstacles/Carpet.h"
#include "board/contents/LevelSettings.h"
#include "match3/bombs/LineExplosion.h"
#include "board/contents/effects/AnimationEffect.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

CarpetRoll::CarpetRoll(const CarpetRoll& o)
    : AChip(o),
      _layers(o._layers),
      _rend(o._rend),
      _destroyEffectName(o._destroyEffectName),
      _layerChangeAnimDelay(o._layerChangeAnimDelay),
      _destroyAnimDelay(o._destroyAnimDelay),
      _layer(o._layer) {}

void CarpetRoll::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    remap.Remap(_rend);
}

void CarpetRoll::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    AChip::Setup(slot, rectSize);
    // A second Setup without a kill between would otherwise leave the earlier hit sources in place
    // while new ones are made.
    ReleaseBehaviours();
    // One layer per match step, however many chips of the match touch the roll.
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearMatchBeh->CheckMatchDate(true);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

void CarpetRoll::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), name()));
    OnChangeLayer(Layer());
}

void CarpetRoll::ShowLayerSprite(int32_t layer) {
    if (!_rend) return;
    // Layers count from 1: with three pictures, layer 3 is element 2, while 0 and 4 leave the
    // sprite as it is. A roll without pictures returns silently.
    if (layer < 1 || layer > GetLayerCount()) {
        if (!_layers.empty())
            platform::Debug::LogError(
                Utils::FormatText("{0} has no picture for layer {1}; it keeps the one it shows.", name(), layer),
                gameObject());
        return;
    }
    _rend->sprite = _layers[static_cast<size_t>(layer - 1)];
}

void CarpetRoll::OnChangeLayer(int32_t layer) {
    if (layer >= _currentLayer || IsPreparing())
        ShowLayerSprite(layer);
    else
        StartCoroutine(ShowDestroyEffect(_currentLayer));
    _currentLayer = layer;
}

platform::Routine CarpetRoll::ShowDestroyEffect(int32_t layer) {
    platform::Handle<CarpetRoll> self(this);
    if (NativeAnimator) NativeAnimator->ForceState("roll_deformations");
    co_yield WaitForSecondsAsFixedFrames(_layerChangeAnimDelay);
    // The roll may be gone after the wait, so the handle is tested before any member is touched.
    if (!self) co_return;
    if (platform::Handle<RunTime> runtime = RunTimeInstance(); runtime && runtime->EffectManager)
        runtime->EffectManager->PlayEffect<ParticleEffect>(_destroyEffectName + std::to_string(layer), Position(),
                                                           ItemColor::Unknown);
    // Reads the member rather than the argument, so when two losses overlap both routines draw the
    // newest layer.
    ShowLayerSprite(_currentLayer);
}

platform::Routine CarpetRoll::Destroying() {
    platform::Handle<CarpetRoll> self(this);
    if (_rend) _rend->set_enabled(false);
    if (platform::Handle<RunTime> runtime = RunTimeInstance(); runtime && runtime->EffectManager)
        runtime->EffectManager->PlayEffect<AnimationEffect>(_destroyEffectName + "1", Position(), ItemColor::Unknown);
    co_yield WaitForSecondsAsFixedFrames(_destroyAnimDelay);
    if (!self) co_return;
    // Slot and pool are fetched after the wait, as either may have changed meanwhile; without them
    // no carpet is laid and no blast starts.
    game::Slot* slot = Slot();
    platform::Handle<ContentPool> pool = Content();
    if (!slot || !pool) co_return;

    // The blast reads its side list while it runs: the list lives in this routine as long as it.
    auto sides = std::make_shared<std::vector<Side>>(std::vector<Side>{Side::Top, Side::Right, Side::Bottom, Side::Left});
    auto explosion = std::make_shared<LineExplosion>(pool.Get(), sides.get(), 0, HitReason::CarpetUnroll);
    explosion->SetPosition(slot->Coord(), Position());
    explosion->FillStoppersHitPositions(false);

    // The carpet comes before the blast so that the lines start from a carpeted slot. The goal
    // hears of 1 new carpet only if one was really laid here.
    if (!Carpet::In(slot))
        if (Carpet* carpet = pool->Emit<Carpet>(nullptr, false, true)) {
            carpet->Setup(slot, {1, 1});
            Project::OnCarpetAdded().Invoke(1);
        }
    co_yield explosion->PlayLogic(this, false);
}

void CarpetRoll::OnKill() {
    if (_rend) _rend->set_enabled(true);
    AChip::OnKill();
    ReleaseBehaviours();
    // Back to -1, so the first layer of the next use counts as a gain and is shown without the
    // loss animation.
    _currentLayer = -1;
}

void CarpetRoll::OnDestroy() {
    ReleaseBehaviours();
    AChip::OnDestroy();
}

void CarpetRoll::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game
