#pragma once
// A chip of ground with up to five layers that cannot be swapped but falls like any chip; the
// escape chips next to each other are drawn as one patch. One may hold an escapist, which hops
// to a free neighbouring chip after each hit and flies to its goal when its own ground breaks
// with none free; a chip may also leave buried content in its cell.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/contents/AChip.h"
#include "board/engine/Side.h"
#include "match3/effects/FourSquaredMultislotSlicing.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Color.h"
#include "platform/scene/Handle.h"

namespace game {

class EscapeChip;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class SlotPlatform;

// Joins the escape chips of one patch into one picture.
class EscapeChipMultislotArt : public FourSquaredMultislotSlicing {
public:
    bool IsOccupied(game::Slot* slot) override;
    // Deep ground joins any patch: above two layers a neighbour always counts as the same.
    bool HasSameLayer(game::Slot* slot, int32_t layer) override;
    // Chips riding a platform join only each other; a falling one only its grid neighbours.
    bool HasSameState(game::Slot* slot, ASlotContent* self) override;
    void SetColor(platform::Color color);
    void SetSortingIndex(int32_t index);
};

class EscapeChip : public AChip, public ILayered, public IDestroyable, public IConfigurable {
public:
    static constexpr std::string_view EscapistKey = "escapist";
    static constexpr std::string_view BuriedChipKey = "buried";
    static constexpr int32_t LayerCount = 5;

    EscapeChip() = default;
    // A copy gets the template's pictures and renderers, not its escapist or buried content.
    EscapeChip(const EscapeChip& o);

    // Designer values: the ground colour per layer band (3 used), the decoration of 4 and 5
    // layers, the six top-border pieces and the two top-border renderers (left, right).
    std::vector<platform::Color> _layerColors;
    std::vector<platform::Ref<platform::Sprite>> _layerSprites;
    std::vector<platform::Ref<platform::Sprite>> _topBorderDecorSprites;
    std::vector<platform::Handle<platform::SpriteRenderer>> _topBorderDecor;
    platform::Handle<EscapeChipMultislotArt> _art;
    platform::Handle<platform::SpriteRenderer> _layerDecor;

    // The first escape chip made; it alone follows platform moves for every escape chip.
    static EscapeChip* MainInstance();

    virtual bool HasEscapist() const { return static_cast<bool>(_escapist); }
    Escapist* CurrentEscapist() const;
    bool IssMovingOnPlatform() const { return _isMovingOnPlatform; }
    void set_IssMovingOnPlatform(bool value) { _isMovingOnPlatform = value; }
    const platform::Ref<SlotContent>& BuriedChipData() const { return _buriedChipData; }

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return LayerCount; }
    void OnChangeLayer(int32_t layer) override;
    platform::Routine Destroying() override;
    // "layer" (clamped into 1..5), "escapist" and "buried" (a content record as JSON text).
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    void Initialize() override;
    void OnDestroy() override;
    void OnKill() override;
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    bool IsCollectable() override { return false; }
    bool IsInteractable() const override { return false; }
    void OnFall(game::Slot* from, game::Slot* to) override;
    void Landed() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Takes the escapist given, or one from the pool when none is.
    void AddEscapist(Escapist* escapist);
    void SetupEscapist(bool hasEscapist);
    void RemoveEscapist();
    // One hop to the first free straight neighbour; whether it hopped.
    bool TryEscape();
    void EscapeTo(EscapeChip* other);
    void EscapeOrDie();
    // Refreshes the art and top border of the escape chips around the slot.
    void UpdateArt(game::Slot* slot);
    void UpdateTopBorder();
    EscapeChip* TryGetChipIn(game::Slot* slot);
    bool HasBorderPart(Side side);
    int32_t GetSortingIndex() const { return 3 * Band(_layer) + 5; }
    void SpawnDestroyingEffect(int32_t layer);
    platform::Routine DelayedEscape();

    // The layer band of a layer count: 0, 1 or 2.
    static int32_t Band(int32_t layer);

protected:
    void OnCreateDestroyingEffect() override;

private:
    void UpdateOwnArt();
    void ReleaseBehaviours();
    void ListenToPlatforms(bool listen);
    void BeforePlatformMove(SlotPlatform* platform);
    void AfterPlatformMove(SlotPlatform* platform);
    void MarkPlatformChips(SlotPlatform* platform, bool moving);
    void ReadBuried(game::Slot* slot, SlotContent* info);

    platform::Handle<Escapist> _escapist;
    int32_t _currentLayer = 0;
    int32_t _layer = 0;
    bool _isMovingOnPlatform = false;
    bool _listensToPlatforms = false;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    platform::Ref<SlotContent> _buriedChipData;
};

}  // namespace game
