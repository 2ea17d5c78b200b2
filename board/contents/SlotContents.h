#pragma once
// The slot contents other than chips: blocks, covers, slot modifiers and coins, and the base of
// level extensions, the features that span several slots without being a slot content.

#include <string>

#include "board/contents/ASlotContent.h"
#include "board/data/LevelExtensionInfo.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"

namespace game {

// Holds the slot's block place; may hold the chip inside it, may fall, may be reserved.
class ABlock : public ASlotContent, public ITargetable {
public:
    // Template value: the block falls with gravity.
    bool canFall = false;

    bool CanFall() const { return canFall; }
    const std::string& TargetedBy() const override { return _targetedBy; }
    void set_TargetedBy(std::string value) override { _targetedBy = std::move(value); }
    // Whether the slot's chip lives inside this block.
    virtual bool CanItContainChip() const = 0;
    // Whether the riddle's puzzle search passes over the chip inside.
    virtual bool HidesChipFromPuzzle() const { return false; }
    platform::Ref<SlotContent> Parse() override;
    void OnKill() override;

private:
    std::string _targetedBy;
};

// Lies over everything else in the slot and blocks falling.
class ACover : public ASlotContent {
public:
    bool CanFall() const { return false; }
    // Whether a special's smart target may still be a slot under this cover.
    virtual bool LetsSmartTargetsThrough() const { return false; }
    // Detaches the cover from its slot.
    void ParentRemove();
    platform::Ref<SlotContent> Parse() override;
    void OnKill() override;
    // A cover taken out of its slot disappears on the next frame.
    void Update() override;
};

// Attached under the slot's other layers; refuses every hit unless a kind says otherwise.
class ASlotModifier : public ASlotContent {
public:
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    platform::Ref<SlotContent> Parse() override;
    // Once the field's contents are prepared: a modifier drawn along the fall (a portal, an exit
    // arrow) turns to the gravity of its slot. Nothing for the others.
    virtual void TurnToGravity() {}
};

class ACoin : public ASlotContent {
public:
    platform::Ref<SlotContent> Parse() override;
};

// Carries the level data of one multi-slot feature.
class ALevelExtension : public ALiveContent {
public:
    const platform::Ref<LevelExtensionInfo>& Data() const { return _data; }

    virtual std::string MovingWayParameter() const { return {}; }
    virtual bool HasDetails() const { return false; }
    virtual bool IsCompatibleWith(ASlotContent* content) {
        (void)content;
        return false;
    }
    virtual void Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo);
    virtual void UpdateContents() {}
    virtual void OnContentAdded(SlotExtension* content) { (void)content; }
    virtual void OnContentRemoving(SlotExtension* content) { (void)content; }
    // Widens the field's active bounds by what the extension can bring into play (a moving
    // field's paths); the field is centred on the result. Most extensions add nothing.
    virtual void WidenActiveBounds(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY) const {
        (void)minX, (void)maxX, (void)minY, (void)maxY;
    }

    void AddContent(platform::Vector2Int coord);
    void RemoveContent(platform::Vector2Int coord);
    void OnKill() override;

protected:
    void set_Data(platform::Ref<LevelExtensionInfo> data) { _data = std::move(data); }

private:
    platform::Ref<LevelExtensionInfo> _data;
};

}  // namespace game
