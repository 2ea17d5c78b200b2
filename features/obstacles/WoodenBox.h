#pragma once
// A wooden box that fills its slot and loses a layer per hit, from its own slot or from a match
// or riddle next to it; each lost layer plays its break state and, a moment later, its particles.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class ParticleEffect;

class WoodenBox : public ABlock, public ILayered, public IDestroyable, public IConfigurable {
public:
    WoodenBox() = default;
    // A copy gets the template's pictures and states, not its hit sources.
    WoodenBox(const WoodenBox& o);

    // Designer values.
    platform::Handle<platform::SpriteRenderer> _icon;
    float _destroyParticlesSpawnDelay = 0.13f;
    // Entry k: the state of the drop to layer k; entry 0 is the final break.
    std::vector<std::string> _desrtoyingNames;
    // Entry k - 1: the idle state of layer k; its length is the layer count.
    std::vector<std::string> _layerNames;
    // Entry k: the particles of the drop to layer k (children of the box); entry 0 goes with the
    // final break.
    std::vector<platform::Handle<ParticleEffect>> _destroyEffects;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(_layerNames.size()); }
    // A gain (or the first show) jumps to the idle state silently; a loss sounds and breaks.
    void OnChangeLayer(int32_t layer) override;
    platform::Routine Destroying() override;
    // "layer" of the level data, clamped into 1..layer count.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    bool CanItContainChip() const override { return false; }

    void Initialize() override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override { return _icon; }
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The layer shown minus one; -1 while none is shown.
    int32_t CurrentState() const { return _currentState; }

private:
    void ForceState(const std::vector<std::string>& names, int32_t index, const char* what);
    platform::Routine ParticlesRoutine(int32_t element);
    void ReleaseBehaviours();

    int32_t _currentState = -1;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    int32_t _layer = 0;
};

}  // namespace game
