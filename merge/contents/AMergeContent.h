#pragma once
// The base of every item on the merge board: a graded block of one chain name with one look
// per grade, slot indications and a top-grade mark, dimming, cover states, movement lock, and
// its level-data form for the merge save.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class CollectionsManager;
class CoverElement;
class MergeContentConfiguration;
class MergeContentMover;
class MergeDragRule;

class AMergeContent : public ABlock, public ILayered, public IConfigurable, public IDestroyable, public IDiscolorable {
public:
    static constexpr std::string_view BurstTimeParamKey = "BurstTime";
    static constexpr std::string_view AnimatorTriggerSpawn = "Spawn";

    // Designer values: one layer object and one icon per grade, in grade order.
    std::vector<platform::Handle<platform::GameObject>> _layers;
    std::vector<platform::Handle<platform::SpriteRenderer>> _icons;
    platform::Handle<MergeContentConfiguration> _configuration;

    AMergeContent() = default;
    // A copy gets its own mover and no forced cover or indications.
    AMergeContent(const AMergeContent& o);

    // 1-based; 0 while unset.
    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return static_cast<int32_t>(_layers.size()); }
    MergeContentMover* Mover() const { return _mover.get(); }
    platform::Handle<CoverElement> ForcedCover;
    // Local clock ticks (100 ns) of the release from a bubble; -1 when never released.
    int64_t BubbleBurstTime() const { return _bubbleBurstTime; }
    void set_BubbleBurstTime(int64_t ticks) { _bubbleBurstTime = ticks; }
    void SetBubbleBurstTime();

    MergeContentConfiguration* Configuration() const;
    // The sell price of the current grade.
    int32_t Price() const;
    bool IsUnderCover() const;
    // Under a cover element above layer 1 or under a cover box.
    bool IsHidden() const;
    // Under a cover element of layer 1: may be merged onto, not dragged.
    bool IsLocked() const;
    bool IsMovementLocked() const { return _isMovementLocked; }
    bool IsDiscolorized() const { return _isDiscolorized; }
    const std::vector<SlotIndication>& SlotIndications() const { return _slotIndications; }

    virtual bool IsMergable() const { return !IsHidden(); }
    virtual bool IsStorable() const { return true; }
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void OnChangeLayer(int32_t layer) override;
    virtual void UpdateGradeIndicator();
    virtual bool CanBeMoved() const { return !_isMovementLocked; }
    virtual bool IsSelectable() const = 0;
    void Discolorize(bool isOn) override;
    // Subclasses add their run-time state to the saved level data.
    virtual void SaveActualDataTo(SlotContent& data) { (void)data; }

    // Layer index = grade - 1; a negative index counts as 0; none beyond the icons.
    platform::Ref<platform::Sprite> GetIcon(int32_t layerIndex) override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    // The merge-rule template, looked up once.
    MergeDragRule* RulePrefab();
    // The element that precedes grade 1 of this name in its chain, with its grade; none for the
    // first element of a chain.
    ASlotContent* GetPreviousInChain(int32_t& layer);

    void UpdateVisual();
    void AddIndication(SlotIndication indication);
    void RemoveIndication(SlotIndication indication);
    void RemoveAllIndication(SlotIndication indication);
    void UpdateIndication();
    void ToggleIndication(bool isOn);
    void ToggleMovement(bool isOn) { _isMovementLocked = !isOn; }
    // A cover element of layer 1 rides on the item while it drops in, the item tinted grey.
    void ForceCovering();
    // At the end of the drop the forced cover stays on as the slot's own cover.
    void ApplyForcedCover();
    void SetSortingLayer(const std::string& layerName);

    void Initialize() override;
    void PlayAwakeAnimation() override {}
    bool CanItContainChip() const override { return false; }
    // None while destroying; "BurstTime" only for an item released from a bubble.
    platform::Ref<SlotContent> Parse() override;
    platform::Routine Destroying() override;
    void Awake() override;
    void OnKill() override;
    void OnTakenFromPool() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void OnAdditionalValidate() override;

protected:
    void OnSlotChanged(game::Slot* slot) override;
    bool TryDowngradeToAnotherElement() override;
    platform::Routine PrepareDestroyEffect() override;

private:
    // The current session's rule chains, the template's between sessions.
    CollectionsManager* Collections();
    void TintIcons(float r, float g, float b, float a);

    int32_t _layer = 0;
    platform::Ref<MergeContentMover> _mover;
    int64_t _bubbleBurstTime = -1;
    platform::Handle<MergeDragRule> _rulePrefab;
    std::vector<SlotIndication> _slotIndications;
    bool _isDiscolorized = false;
    bool _isMovementLocked = false;
};

}  // namespace game
