#pragma once
// The rule of a merge board session: turns the touch state of each frame into the player's
// actions (press, drag past a threshold, drop, tap), merges equal items and the cross-merge
// pairs of its list, counts successful actions and waits for the player frame by frame.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/session/SessionAssistant.h"
#include "match3/LevelRule.h"
#include "merge/rule/InteractionsAnimator.h"
#include "merge/rule/MergeData.h"
#include "merge/MergeEnums.h"
#include "merge/rule/TapBehaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class ASlotContent;
class CollectionsManager;

class MergeDragRule : public LevelRule {
public:
    static constexpr std::string_view BlockerUIName = "Shadow";
    static constexpr std::string_view PredefinedDropsDataKey = "pd";

    // Designer values.
    // A touch must move strictly farther than this from the pressed item's slot to drag it.
    float _dragThreshold = 0.4f;
    std::vector<MergeData> Merges;

    platform::Vector2 LastPressPoint{0, 0};
    platform::Handle<Slot> StartSlot;
    platform::Handle<Slot> SlotUnder;
    int32_t SuccessActionsCount = 0;

    MergeDragRule();
    ~MergeDragRule() override;
    // A copy keeps the template's designer values and merge list, not its interaction state.
    MergeDragRule(const MergeDragRule& o);

    virtual void RegisterSuccessAction(UserAction action);
    // Made on first use; a copy made afterwards shares its template's.
    CollectionsManager* GetCollectionsManager();
    // What a resource element of this grade gives when collected; 0 until the tables come.
    virtual int32_t GetResourceCount(ASlotContent* content) {
        (void)content;
        return 0;
    }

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
    // Undoes a running drag: the item goes back to its slot.
    void BreakInteractions();
    // Where the dragged item goes when the touch ends away from its start.
    void ProcessDragEnd();
    void ForceSelection(Slot* slot) { _tapBehaviour.ForceSelection(slot); }
    void ClearSelection() { _tapBehaviour.Unselect(); }

    // Whether `second`, brought to `first`, merges with it; `result` is the cross-merge
    // template, none for an ordinary merge.
    bool IsMerge(AMergeContent* first, AMergeContent* second, AMergeContent** result = nullptr) const;
    bool TryMerge(AMergeContent* under, AMergeContent* dragging);
    void OnSuccessMerge(AMergeContent* firstItem, AMergeContent* secondItem, AMergeContent* result);
    // Bubbles for merges come with the bubble dropper.
    void DropRewardForMerge(AMergeContent* first, AMergeContent* second, AMergeContent* result) {
        (void)first, (void)second, (void)result;
    }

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
    // One Wait pipeline a frame for as long as the session lives.
    platform::Routine PreSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_yield PlayingMode::Wait;
    }
    platform::Routine PostSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
    void OnKill() override;

private:
    void TryBeginInteraction(int32_t touchIndex);
    void OnTouchEnded();
    void ResetInteractionData();
    void ResetInput();
    void OnDraggingItemKilled();
    Slot* SlotAtPoint(platform::Vector2 point);

    // Reused every frame: the UI under the touch less the elements the board looks through.
    std::vector<platform::RaycastResult> _graphicsUnder;
    InteractionsAnimator _interactionsAnimator;
    TapBehaviour _tapBehaviour;
    platform::Ref<CollectionsManager> _collectionsManager;
    platform::Handle<AMergeContent> _pressedItem;
    platform::Handle<AMergeContent> _draggingItem;
    int32_t _currentInteractionTouchIndex = -1;
    platform::Delegate<void()> _onDraggingItemKilled = [this] { OnDraggingItemKilled(); };
    platform::Delegate<void(bool)> _onDialogueShow = [this](bool isShowing) {
        if (isShowing) BreakInteractions();
    };
    bool _subscribedToDialogue = false;
};

}  // namespace game
