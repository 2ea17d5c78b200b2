#pragma once
// A block that charges under hits and strikes: each hit takes a layer; the hit that takes the
// last one refills the layers and sends lightning to the chips of one colour across the field,
// each struck as by a riddle. Hits are ignored while a strike runs and until the next move.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;

class ExplosionAccumulator : public ABlock, public ILayered, public IConfigurable {
public:
    static constexpr std::string_view BoxDataKey = "boxdata";
    // Room for the targets of one strike; the field never holds more.
    static constexpr int32_t MaxTargets = 999;
    // No colour entry repeats more often than the largest field has slots.
    static constexpr int32_t MaxColorRepeat = 108;
    static constexpr float ShockWaveRadius = 1.95f;
    static constexpr float ShockWaveForce = 6.0f;

    ExplosionAccumulator() = default;
    // A copy gets the template's pictures and timings, not its hit sources, locks or colours.
    ExplosionAccumulator(const ExplosionAccumulator& o);

    // Designer values.
    platform::Handle<platform::GameObject> _layersRoot;
    platform::Handle<platform::GameObject> _activeLightning;
    platform::Handle<platform::GameObject> _deactivationEffect;
    float _delayBetweenStrikes = 0.1f;
    float _strikeDuration = 0.15f;
    float _delayBeforeDeactivation = 0.45f;
    float _deactivationTime = 0.3f;
    // Element k - 1 is the picture of layer k; the length is the layer count.
    std::vector<platform::Handle<platform::GameObject>> Layers;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(Layers.size()); }
    void OnChangeLayer(int32_t layer) override;
    // "layer" (clamped into the pictures, logged) and the colours of "boxdata".
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    bool CanItContainChip() const override { return false; }
    // Takes a layer whatever the reason; never destroys the accumulator. Always 0.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;

    void Initialize() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Replaces the colour list from the "boxdata" record; a record that does not read leaves
    // it as it was.
    void SetColors(SlotContent* info);
    // The next colour of the list, wrapping round; Unknown for an empty list.
    ItemColor GetPredefinedColor();
    const std::vector<ItemColor>& PredefinedColors() const { return _predefinedColors; }
    int32_t PrimordialLayer() const { return _primordialLayer; }
    bool IsStriking() const { return !_contentLocks.empty(); }
    bool IsWaitingNextMove() const { return _isWaitingNextMove; }

private:
    platform::Routine Strike();
    platform::Routine Bolt(platform::Handle<ASlotContent> target);
    ItemColor LargestColor();
    // Forgets the target and frees its slot; nothing for a content that is no target.
    void UnlockContent(ASlotContent* content);
    void OnContentDestroyed(ASlotContent* content);
    void OnStartWaitingNextMove();
    void Subscribe();
    void Unsubscribe();
    void ReleaseBehaviours();
    static void Show(const platform::Handle<platform::GameObject>& node, bool value);

    int32_t _layer = 0;
    int32_t _primordialLayer = 0;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    // The targets of the running strike not yet struck, with the slot each was in.
    std::vector<std::pair<platform::Handle<ASlotContent>, platform::Handle<game::Slot>>> _contentLocks;
    bool _isWaitingNextMove = false;
    bool _subscribed = false;
    std::vector<ItemColor> _predefinedColors;
    int32_t _currentPredefinedColorIndex = 0;
};

}  // namespace game
