#pragma once
// A layered chip (the generators call it a bubble) that loses a layer when a neighbour is
// matched or destroyed by a riddle, and is destroyed with its last layer. Other stones never
// hit it.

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

class StoneChip : public AChip, public IDestroyable, public ILayered, public IConfigurable {
public:
    // Hits line explosions have already planned against this stone; while below Layer the
    // stone stops a line explosion.
    int32_t ExpectedLineExplosionHitsCount = 0;

    StoneChip() = default;
    // A copy gets the template's pictures and layers, not its behaviours.
    StoneChip(const StoneChip& o);

    // Shows the crush of the last layer and ends a frame later.
    platform::Routine Destroying() override;
    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    // The number of layer pictures.
    int32_t GetLayerCount() const override;
    void OnChangeLayer(int32_t layer) override;
    // "layer" of the level data; 0 (or no number) gives one layer.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    void Initialize() override;
    // The slot content hit, never ignoring the spawn; always 0.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    bool IsFinalLayer() const { return _layer < 2; }

    // Designer values.
    platform::Handle<platform::SpriteRenderer> _renderer;
    // Picture per layer: entry Layer - 1 is shown.
    std::vector<platform::Ref<platform::Sprite>> _layers;
    std::string _destroyEffectName = "StoneCrushEffect";

private:
    bool NeedHit(ASlotContent* content);
    void ShowCrushEffect(int32_t layer);
    void ReleaseBehaviours();

    int32_t _layer = 0;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    // The layer last shown.
    int32_t _currentLayer = -1;
};

}  // namespace game
