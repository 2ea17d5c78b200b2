#pragma once
// A layered floor under the chip of a slot: it loses a layer each time the chip standing on it is
// destroyed, unless that chip is a stone or an escape chip or is being replaced by new content.
// Direct hits reach it as the slot's hit rules give them.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class HitOnAboveChipDestroyed;
class ParticleEffect;

class Glass : public ASlotModifier, public ILayered, public IDestroyable, public IConfigurable, public ITargetable {
public:
    Glass() = default;
    // A copy gets the template's designer values; it makes its own hit source.
    Glass(const Glass& o);

    // Designer values. The picture of layer k is element k - 1; their number is the layer count.
    std::vector<platform::Handle<platform::GameObject>> States;
    // Particles of the drop to layer k are element k; element 0 goes with the final break.
    std::vector<platform::Handle<ParticleEffect>> Effects;

    void Awake() override;
    void OnDestroy() override;
    // As for any content: refused only for its ignored reasons.
    bool CanReceiveDamage(game::HitReason reason) override;
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(States.size()); }
    void OnChangeLayer(int32_t layer) override;
    platform::Routine Destroying() override;
    // "layer" of the level data.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    const std::string& TargetedBy() const override { return _targetedBy; }
    void set_TargetedBy(std::string value) override { _targetedBy = std::move(value); }
    void OnRemap(platform::ObjectRemap& remap) override;

    // Whether the chip destroyed on the glass takes a layer.
    bool HitCondition(ASlotContent* hitContent);
    // Shows exactly the picture of state s; none for a state out of range.
    void SetState(int32_t state);
    // The index of the picture shown, -1 for none.
    int32_t ShownState() const;

private:
    void DestroyEffect(int32_t layer);

    int32_t _layer = 0;
    std::string _targetedBy;
    platform::Ref<HitOnAboveChipDestroyed> _aboveDestroyedBeh;
};

}  // namespace game
