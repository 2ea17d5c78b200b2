#pragma once
// Box blocks: a layered block that holds a list of stored chips and blocks and, when its last
// layer goes, drops them one after another along curved flights into a drop area of the field;
// and the level extension that knows the boxes and picks the landing slots, never one slot twice
// in a turn.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/MergeRecords.h"
#include "features/obstacles/BoxData.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Tween;
}  // namespace platform

namespace game {

class BoxBlockExtension;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class ParticleEffect;

class BoxBlock : public ABlock, public IConfigurable, public ILayered, public IDestroyable {
public:
    static constexpr std::string_view BoxDataKey = "boxdata";
    static constexpr int32_t MaxLayers = 6;
    // The field has at most this many slots: more units of one item could never all land.
    static constexpr int32_t MaxItemCount = 108;

    BoxBlock() = default;
    // A copy gets the template's pictures, effects and trails, not its items or extension.
    BoxBlock(const BoxBlock& o);

    // Designer values.
    // Element k - 1: the closed box of layer k.
    std::vector<platform::Ref<platform::Sprite>> _layeredIcons;
    // Element k: the effect of the change to layer k; element 0 goes with the breaking.
    std::vector<platform::Handle<ParticleEffect>> _effects;
    platform::Handle<platform::SpriteRenderer> _boxClosedRend;
    // Trails of the dropped items: taken from the end, given back at the front.
    std::vector<platform::Handle<platform::ParticleSystem>> _flyEffectsPool;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return MaxLayers; }
    void OnChangeLayer(int32_t layer) override;
    bool CanItContainChip() const override { return false; }

    // "layer" (clamped into 1..6) and "boxdata".
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void SetContents(SlotContent* info);
    void SetExtension(BoxBlockExtension* controller);
    BoxBlockExtension* Extension() const;
    // Removes and returns the last item.
    ContentData GetNextContentsItem();
    const std::vector<ContentData>& Items() const { return _items; }
    const std::vector<platform::Handle<game::Slot>>& DropArea() const { return _dropArea; }
    bool Initialized() const { return initialized; }
    // Flights in the air.
    size_t FlightsInAir() const { return _inAir.size(); }

    platform::Routine Destroying() override;
    void DestroyEffect(int32_t layer);

    void Initialize() override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override { return _boxClosedRend; }
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnCreateDestroyingEffect() override { DestroyEffect(0); }

private:
    struct Flight {
        platform::Handle<game::Slot> slot;
        platform::Handle<ALiveContent> templ;
        platform::Handle<platform::ParticleSystem> trail;
        platform::Ref<platform::Tween> tween;
        ContentData item;
        uint64_t id = 0;
    };

    ItemColor DrawUniversalColor();
    void DropWithoutTarget(ASlotContent* templ, const ContentData& item);
    void SpawnContent(game::Slot* target, const ContentData& item, ASlotContent* templ);
    void ContentArriveHandler(uint64_t flightId);
    void SpawnBlock(ABlock* templ, game::Slot* target, const ContentData& info);
    // Frees what a flight holds: the next move, the slot's gravity and the trail.
    void EndFlight(Flight& flight);
    void ShowClosedPicture();
    static void ApplySkinAndColor(ASlotContent* content, int32_t index, bool colour);
    void ReleaseBehaviours();

    bool initialized = false;
    int32_t _layer = 0;
    std::vector<ContentData> _items;
    std::vector<platform::Handle<game::Slot>> _dropArea;
    platform::Handle<BoxBlockExtension> _extension;
    platform::Ref<HitOnNearMatchBehaviour> _nearmatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    std::vector<Flight> _inAir;
    uint64_t _nextFlightId = 1;
};

class BoxBlockExtension : public ALevelExtension {
public:
    std::vector<platform::Handle<BoxBlock>> Boxes;

    bool HasDetails() const override { return true; }
    bool IsCompatibleWith(ASlotContent* content) override;
    void Setup(platform::Ref<LevelExtensionInfo> info) override;
    void UpdateContents() override;
    void OnKill() override;

    // A landing slot for the content among the area, or none (logged).
    game::Slot* GetTargetFor(ASlotContent* content, const std::vector<game::Slot*>& dropArea);
    const std::vector<platform::Vector2Int>& Targets() const { return _targets; }

private:
    void OnStartWaitingNextMove();

    std::vector<platform::Vector2Int> _targets;
    bool _listening = false;
};

}  // namespace game
