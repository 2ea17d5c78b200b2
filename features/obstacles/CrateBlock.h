#pragma once
// A coloured crate that fills its slot. A match or a riddle destruction next to it takes a layer
// only when the destroyed chip has the crate's colour or none; direct hits take layers as for any
// block. The first hit may count several times (the template's first-hit damage).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;

class CrateBlock : public ABlock, public ILayered, public IColored, public IDestroyable, public IConfigurable {
public:
    static constexpr std::string_view ColorKey = "color";

    CrateBlock() = default;
    // A copy gets the template's designer values, not its hit sources.
    CrateBlock(const CrateBlock& o);

    // Designer values.
    platform::Handle<platform::Animator> TransitionAnimator;
    // The break effect of layer k is this stem followed by k.
    std::string prefabName = "BoxColorBreakEffect";
    // Animator state of layer k is element k; element 0 is the broken state.
    std::vector<std::string> LayersNames;
    // How many times the next hit counts; spent by the first hit, below 0 no hit counts.
    int32_t _damage = 0;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    // One less than the layer states: the broken state is not a layer.
    int32_t GetLayerCount() const override;
    void OnChangeLayer(int32_t layer) override;
    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    platform::Routine Destroying() override;
    // "layer" and "color" of the level data.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    bool CanItContainChip() const override { return false; }
    void OnEnable() override;
    void Initialize() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnTakenFromPool() override;
    std::vector<std::string> GetSoundNames() override;
    void OnPress() override;
    void OnUnpress() override;
    // The core hit as the first-hit damage asks, never ignoring layers or the spawn.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    void OnRemap(platform::ObjectRemap& remap) override;

    bool IsPressed() const { return _pressed; }
    // The animator state of a layer; empty when the template names none.
    std::string StateOf(int32_t layer) const;

private:
    void ShowDestroyEffect(int32_t layer);
    void ReleaseBehaviours();

    int32_t _layer = 0;
    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
    bool _pressed = false;
    bool _contentReady = false;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

}  // namespace game
