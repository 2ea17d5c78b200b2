#pragma once
// The carpet roll: a layered special chip that loses a layer per accepted hit and, with the last
// one gone, lays carpet under itself and unrolls a line explosion in four directions that carries
// the carpet along its lines.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;

class CarpetRoll : public AChip, public ILayered, public IDestroyable, public IConfigurable {
public:
    CarpetRoll() = default;
    // A copy gets the template's pictures and timings, not its hit sources or shown layer.
    CarpetRoll(const CarpetRoll& o);

    bool BlastsAlongLines() const override { return true; }

    // Designer values: the picture of layer k is element k - 1.
    std::vector<platform::Ref<platform::Sprite>> _layers;
    platform::Handle<platform::SpriteRenderer> _rend;
    std::string _destroyEffectName = "RugCrushEffect";
    float _layerChangeAnimDelay = 0.25f;
    float _destroyAnimDelay = 1.0f;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(_layers.size()); }
    // A gain, or any change while the field is prepared, shows the layer at once; a loss plays
    // its deformation first.
    void OnChangeLayer(int32_t layer) override;
    platform::Routine Destroying() override;
    // "layer" of the level data, clamped into 1..layer count.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The layer last shown; -1 before the first.
    int32_t CurrentLayer() const { return _currentLayer; }

private:
    platform::Routine ShowDestroyEffect(int32_t layer);
    void ShowLayerSprite(int32_t layer);
    void ReleaseBehaviours();

    int32_t _layer = 0;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    int32_t _currentLayer = -1;
};

}  // namespace game
