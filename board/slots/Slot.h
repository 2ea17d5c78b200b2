#pragma once
// One cell of the board: where the layering of contents is decided (cover over block over
// chip over modifiers), which content takes a hit or a press, whether things may fall through,
// how a multi-cell content spreads, and the cell's links to neighbours, teleports and platforms.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "board/data/ItemColor.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/Side.h"
#include "board/slots/FallPath.h"
#include "board/slots/SlotLinks.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/math/VectorInt.h"

namespace game {

class ABlock;
class AChip;
class ACover;
class ASlotModifier;
class BaseGenerator;
class SlotView;

class Slot : public ALiveContent {
public:
    Slot() = default;
    // A copy has its own falling topology and no contents or links.
    Slot(const Slot& o);

    // When set, only cells at these coordinates accept clicks; set by the board tutorials.
    static std::optional<std::vector<platform::Vector2Int>>& interactive();
    // Set by a tutorial that holds the player to its picks: a pick cannot be taken back.
    static bool& LockSlotManipulations();

    std::unique_ptr<game::FallPath> FallPath;
    // A locker in one use of its pooled copy: a copy handed out again may lock anew while its
    // last use's locks still wait to be released.
    struct GravityLock {
        platform::Handle<ALiveContent> Locker;
        uint32_t Life = 0;
    };
    platform::Dictionary<LockReason, std::vector<GravityLock>> GravityLockers;
    bool IsActiveSlot = true;
    bool IsPressed = false;
    bool IsBlockedByTutor = false;
    platform::Handle<BaseGenerator> IsGenerator;
    platform::Handle<ACover> Cover;
    platform::Event<> CoordChanged;
    std::vector<platform::Handle<ASlotModifier>> Modifiers;
    bool IsSelectedAsSmartTarget = false;
    std::vector<SlotPlatform*> PassingPlatforms;
    platform::Handle<SlotView> View;

    // Contents.
    AChip* Chip() const;
    void set_Chip(AChip* chip);
    // Exchanges the two cells' chips for a trial that is undone (by a second call) before
    // anything reads positions or cell coordinates change: the chips keep their transforms.
    // Move finding tries every neighbour pair this way.
    void ExchangeChipsForTrial(Slot& other);
    ABlock* Block() const;
    platform::Vector2Int Coord() const { return _coord; }
    void set_Coord(platform::Vector2Int value);
    int32_t X() const { return _coord.x; }
    int32_t Y() const { return _coord.y; }
    PlatformSlotView* MovingFieldPartView() const { return _movingFieldPartView; }
    void set_MovingFieldPartView(PlatformSlotView* view) { _movingFieldPartView = view; }
    SlotPlatform* ParentPlatform() const { return _parentPlatform; }
    void set_ParentPlatform(SlotPlatform* platform);

    // Readings.
    ASlotContent* CurrentContent();
    const std::type_info* CurrentType() const;
    ItemColor Color();
    bool Gravity() const;
    bool IsGravityLocked() const { return GravityLockers.Count() > 0; }
    bool IsBlockedByContent() const;
    bool IsEmpty() const;
    bool IsWaitingForUnlock() const;
    bool HasContentOfNonUnitSize() const;
    bool IsTeleporting() const;
    bool IsTeleportTarget() const;
    bool IsPortalEntry() const;
    Slot* GetTeleportTarget() const;
    SlotTeleport* TryGetTeleport() const { return _teleport; }
    Slot* operator[](Side side) const;
    void SetNeighbour(Side side, Slot* slot);
    bool IsStaticFieldPartNear(Side side) const;
    bool IsMovingFieldPathNear(Side side) const;
    bool IsActiveOrMovingFieldPathNear(Side side) const;
    bool CheckModifier(const std::function<bool(ASlotModifier*)>& condition) const;
    // Cover, block, chip, then the modifiers in list order; made afresh on every call.
    std::vector<ASlotContent*> GetContentInLayersOrder() const;

    // Attaching and detaching.
    void AttachContent(ASlotContent* content);
    void AttachContent(AChip* chip);
    void AttachContent(ABlock* block, bool alignPosition);
    void AttachContent(ACover* cover, bool alignPosition, bool setParent);
    void AttachContent(ASlotModifier* modifier);
    void SetBlockPart(ABlock* block);
    void SetCoverPart(ACover* cover);
    // Columns from the smallest x, each from the largest y down.
    static std::vector<platform::Vector2Int> GetRectangularPositions(platform::Vector2Int head,
                                                                     platform::Vector2Int size);
    void DetachContent(ASlotContent* content);
    void DetachContent(ABlock* block);
    void DetachContent(ACover* cover);
    void DetachPart(ASlotContent* content);

    // Play.
    int32_t Hit(HitReason reason, bool ignoreLayers);
    void HitAndScore(HitReason reason, bool ignoreLayers);
    void OnPress();
    void OnUnpress();
    void Repaint(ItemColor color);
    void ChangeActive(bool state, bool withInit);
    static bool IsInteractive(const Slot* slot);
    void LockGravity(LockReason reason, ALiveContent* locker);
    void UnlockGravity(LockReason reason, ALiveContent* locker);
    bool IsGravityLockedBy(LockReason reason) const { return GravityLockers.ContainsKey(reason); }
    bool IsGravityLockedNotBy(LockReason reason) const;
    void AddWAitingForUnlock(Slot* slot);
    void TryFillWaitingForUnlock();
    void AddTeleport(SlotTeleport* teleport) { _teleport = teleport; }
    void RemoveTeleport() { _teleport = nullptr; }
    bool TryTeleportChip();
    void UpdateBorders();
    // Queues the cell for refilling with the session's match-3 falling controller, if any.
    void QueueToFill();

    virtual std::vector<std::string> GetAnimationNames() { return {"Highlight", "Unlight"}; }
    void OnAdditionalValidate() override;
    void Awake() override;
    void Initialize() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SpreadBlock();
    void SpreadCover();
    void ClearCoverAt(Slot* cell);
    static void LetFall(AChip* chip);

    platform::Handle<AChip> _chip;
    platform::Handle<ABlock> _block;
    std::vector<platform::Handle<Slot>> _slotsToFillOnUnlock;
    SlotTeleport* _teleport = nullptr;
    platform::Vector2Int _coord{0, 0};
    PlatformSlotView* _movingFieldPartView = nullptr;
    SlotPlatform* _parentPlatform = nullptr;
};

}  // namespace game
