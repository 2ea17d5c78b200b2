#pragma once
// The rule of a merge board session: turns the touch state of each frame into the player's
// actions (press, drag past a threshold, drop, tap), merges equal items and the cross-merge
// pairs of its list, counts successful actions and waits for the player frame by frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/data/MergeRecords.h"
#include "board/session/SessionAssistant.h"
#include "board/session/LevelRule.h"
#include "merge/rule/InteractionsAnimator.h"
#include "merge/rule/MergeHint.h"
#include "merge/rule/MergeData.h"
#include "board/engine/MergeEnums.h"
#include "merge/rule/TapBehaviour.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class ASlotContent;
class AMergeTool;
class ASpawner;
class CollectionsManager;
class StorageCell;

class MergeDragRule : public LevelRule {
public:
    static constexpr std::string_view BlockerUIName = "Shadow";
    static constexpr std::string_view PredefinedDropsDataKey = "pd";

    // Designer values.
    // A touch must move strictly farther than this from the pressed item's slot to drag it.
    float _dragThreshold = 0.4f;
    std::vector<MergeData> Merges;

    // Designer values: what a resource element gives per grade (index grade - 1), and the
    // resource bubbles' chance and life time per grade.
    std::vector<int32_t> _coinsCountsMap;
    std::vector<int32_t> _expCountsMap;
    std::vector<int32_t> _crystalsCountsMap;
    std::vector<int32_t> _energyCountsMap;
    std::vector<ContentData> _resourceBubbleProbabilityMap;

    // Per spawner template name, the items its next successful tap spawns give instead of a
    // random drop, first entry first.
    platform::Dictionary<std::string, std::vector<ItemData>> PredefinedDrops;
    // The energy gate; none lets every spawner spawn.
    platform::Delegate<bool(ASpawner*)> _externalSpawnConditionsMet;

    platform::Vector2 LastPressPoint{0, 0};
    platform::Handle<Slot> StartSlot;
    platform::Handle<Slot> SlotUnder;
    int32_t SuccessActionsCount = 0;

    MergeDragRule();
    ~MergeDragRule() override;
    // A copy keeps the template's designer values and merge list, not its interaction state.
    MergeDragRule(const MergeDragRule& o);

    void RegisterSuccessAction(UserAction action) override;
    void BindToSession(SessionInfo& session) override;
    // Made on first use; a copy made afterwards shares its template's.
    CollectionsManager* GetCollectionsManager();

    // Spawning, collecting and drops.
    // The tap on the selected item: spawns when it is a spawner; `spawner` is that spawner.
    ASlotContent* TrySpawn(ASpawner*& spawner);
    ASlotContent* TrySpawnFrom(ASpawner* spawner);
    void PredefineDrop(const std::string& spawnerName, ItemData drop);
    void SetSpawnAvailabilityCondition(platform::Delegate<bool(ASpawner*)> condition) {
        _externalSpawnConditionsMet = std::move(condition);
    }
    bool IsSpawnConditionsMet(ASpawner* spawner) const;
    bool HasAnySpawnerMetExternalSpawnConditions() const;
    // Collects the pressed item when it is a resource element.
    bool TryCollect();
    // What a resource element of its grade gives when collected; 0 for anything else.
    virtual int32_t GetResourceCount(ASlotContent* content);
    bool UpdateResourceCount(ASlotContent* content, int32_t layer, int32_t amount);
    bool UpdateResourceBubblesMap(const std::vector<ContentData>& probabilities);
    // A new item of the template at `layer` (0 keeps the template's grade), dropped from `pos`
    // into `target`; none for a virtual item.
    AMergeContent* DropItem(AMergeContent* prefab, int32_t layer, platform::Vector3 pos, Slot* target);
    // The same, arriving under a cover of one layer.
    AMergeContent* DropCoveredItem(AMergeContent* prefab, int32_t layer, platform::Vector3 pos, Slot* target);
    // An active slot with neither block nor cover.
    static bool EmptySlotCondition(Slot* slot);

    AMergeContent* DraggingItem() const;
    void set_DraggingItem(AMergeContent* item);
    AMergeContent* PressedItem() const;
    InteractionsAnimator& Animator() { return _interactionsAnimator; }
    float AlignSpeed() const { return _interactionsAnimator.AlignSpeed(); }
    TapBehaviour& Tap() { return _tapBehaviour; }
    bool IsAllowedTouch(int32_t touchIndex) const {
        return _currentInteractionTouchIndex < 0 || touchIndex == _currentInteractionTouchIndex;
    }
    bool IsInteractionBlockedByDialog(Slot* slot, bool isBegan) const;
    // Undoes a running drag: the item goes back to its slot or to the inventory cell it came
    // from.
    void BreakInteractions();
    // Where the dragged item goes when the touch ends away from its start: back, into the
    // inventory, onto a merge partner, into an empty slot or the slot of an item making way.
    void ProcessDragEnd();
    // Moves the cell's item to the empty slot nearest to the cell.
    void ProcessTapOnStorageCell(StorageCell* cell);
    // Stores the item in the cell the interaction began on; false when the cell refuses it.
    bool PutItemToStartCell(AMergeContent* item);
    // The inventory cell where the interaction began, and the one under the touch on the last
    // pressed frame.
    StorageCell* StartCell() const;
    StorageCell* CellUnder() const;
    void ForceSelection(Slot* slot) { _tapBehaviour.ForceSelection(slot); }
    void ClearSelection() { _tapBehaviour.Unselect(); }
    void RestoreFrameEffect() { _tapBehaviour.ReestoreFrameEffect(); }

    // Whether `second`, brought to `first`, merges with it; `result` is the cross-merge
    // template, none for an ordinary merge.
    bool IsMerge(AMergeContent* first, AMergeContent* second, AMergeContent** result = nullptr) const;
    bool TryMerge(AMergeContent* under, AMergeContent* dragging);
    void OnSuccessMerge(AMergeContent* firstItem, AMergeContent* secondItem, AMergeContent* result);
    // Offers a bubble for the merge unless the result is a resource or a chest, a tutorial step
    // runs, the board is full or the result starts its chain.
    void DropRewardForMerge(AMergeContent* first, AMergeContent* second, AMergeContent* result);
    // The bubble dropper, made with the rule's resource-bubble table on first use.
    class BubblesBehaviour& BubblesBehaviour();

    MergeHint& Hint() { return _mergeHint; }

    // The armed merge tool; the next tap on the board applies it.
    AMergeTool* ActiveTool() const;
    void set_ActiveTool(AMergeTool* tool);
    // Ignored while a tool is armed; clears the selection and the hint.
    void ActivateTool(AMergeTool* tool);
    // Kills and clears the armed tool unless it cannot be cancelled or is about to be used.
    void DeActivateTool();
    // Forgets the armed tool and restarts the hint timer.
    void ClearActiveTool();

    void StartLevel() override {
        _isPlaying = true;
        if (auto keeper = SessionAssistant()) keeper->StartLevel();
    }
    void BakeField() override {}
    void OnLevelPipelineStart() override;
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                 platform::Vector2 point, bool isEnded, int32_t touchIndex) override;
    bool IsThereAnyMoves() override { return true; }
    void Initialize() override;
    void OnApplicationFocus(bool hasFocus) override;

protected:
    // One Wait pipeline a frame for as long as the session lives; each checks the hint.
    platform::Routine PreSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        _mergeHint.Update();
        co_yield PlayingMode::Wait;
    }
    platform::Routine PostSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
    void OnKill() override;

private:
    void TryBeginInteraction(int32_t touchIndex);
    // A beginning touch captures the armed tool; false when the tool cannot be cancelled, which
    // blocks every other interaction.
    bool TryCaptureTool();
    // The end of a touch that captured a tool without dragging: the tool is used on the slot
    // under the touch, or deactivated away from the board. False when the end goes on as usual.
    bool TryEndToolTouch();
    void OnTouchEnded();
    void ResetInteractionData();
    void ResetInput();
    void OnDraggingItemKilled();
    // Commits the start cell's change once and forgets the cell.
    void CommitStartCell();
    // An item taken out of the committed `cell` goes back into it; when the cell refuses it, onto
    // the free board slot nearest to it.
    void ReturnTakenItem(StorageCell* cell, AMergeContent* item);
    Slot* SlotAtPoint(platform::Vector2 point);

    // Reused every frame: the UI under the touch less the elements the board looks through.
    std::vector<platform::RaycastResult> _graphicsUnder;
    InteractionsAnimator _interactionsAnimator;
    TapBehaviour _tapBehaviour{this};
    platform::Ref<CollectionsManager> _collectionsManager;
    platform::Handle<AMergeContent> _pressedItem;
    platform::Handle<AMergeContent> _draggingItem;
    platform::Handle<StorageCell> _startCell;
    platform::Handle<StorageCell> _cellUnder;
    int32_t _currentInteractionTouchIndex = -1;
    platform::Delegate<void()> _onDraggingItemKilled = [this] { OnDraggingItemKilled(); };
    platform::Delegate<void(bool)> _onDialogueShow = [this](bool isShowing) {
        if (isShowing) BreakInteractions();
    };
    bool _subscribedToDialogue = false;
    platform::Ref<class BubblesBehaviour> _bubblesBehaviour;
    MergeHint _mergeHint{this};
    platform::Handle<AMergeTool> _activeTool;
    platform::Handle<AMergeTool> _usingTool;
};

}  // namespace game
