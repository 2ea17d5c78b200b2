#pragma once
// The kinds of tutorial action a board dialogue's script holds.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/base/Event.h"

namespace platform {
class Button;
class GameObject;
class Transform;
class Tween;
}  // namespace platform

namespace game {

class ControlAssistant;
class Slot;

#define GAME_ACTION_KIND(Class)                                             \
    static constexpr std::string_view ClassName = #Class;                   \
    Class() : ActionInfo(ClassName) {}                                      \
    std::string_view KindName() const override { return ClassName; }        \
    void Serialize(platform::XElement& xml) const override;                 \
    void Deserialize(const platform::XElement& xml) override;

// One visible step: darkens the board, shows the shared speech bubble with a text and waits for
// the step's end condition; its step key is marked completed when it ends.
class ActionDialog : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionDialog)
    ~ActionDialog() override;
    platform::Routine Logic() override;
    void OnDialogueStart() override;
    void OnActionComplete(ActionInfo* info) override;
    void ReturnUsedObjects() override;
    void OnDialogueComplete() override;

    // A booster button lent to the step, with the placement it goes back to.
    struct BorrowedBoosterButtonData {
        platform::Handle<platform::Button> Button;
        platform::Handle<platform::Transform> Parent;
        platform::Vector3 LocalPos;
        platform::Vector3 Scale;
        // Sibling index under Parent.
        int32_t Index = -1;
    };

    // The one bubble of every dialog step; made on first use and kept with its board.
    static platform::Handle<SpeechBubbleMatch3>& bubble();
    // Whether the previous step switched the overlay off; a step fades it in only then.
    static bool _lastDisabledBlack();
    static void set_lastDisabledBlack(bool value);
    // A step about a booster starts; the awaited booster use happened.
    static platform::Event<ActionDialog*>& OnBoosterShow();
    static platform::Event<ActionDialog*>& OnBoosterWasAction();
    // The six placements the merge tutorials choose from, in the order they are tried.
    static std::vector<SpeechBubbleAlignPreset> DefaultAlignPresets();

    std::string StepId;
    bool is_focused = true;
    bool wait_swap = false;
    bool wait_booster_action = false;
    bool targets_show = false;
    bool moves_show = false;
    bool character_ui_show = false;
    std::string textToken;
    float deltaY = 0.0f;
    float DeltaX = 0.0f;
    SpeechBubbleMatch3::AlignMode align = SpeechBubbleMatch3::AlignMode::Center;
    std::vector<SpeechBubbleAlignPreset> _alignPresets = DefaultAlignPresets();
    // Unknown (-1) when the step is about no booster.
    M3BoosterType typeBoosterUse = M3BoosterType::Unknown;
    // Board taps that make one booster use; above 1 the glove's use is awaited instead.
    int32_t boosterClickSteps = 1;
    int32_t _clickBoosterCounter = 0;
    platform::Handle<Slot> _clickedSlot;
    platform::Ref<BorrowedBoosterButtonData> BorrowedBooster;
    bool booster_was_action = false;
    bool disactive_black_per_hide = true;
    bool any_action = false;
    std::function<bool()> _completionCondition;
    platform::Handle<platform::Transform> targetsParent;
    platform::Handle<platform::Transform> movesParent;
    platform::Handle<platform::GameObject> targets;
    platform::Handle<platform::GameObject> moves;
    platform::Ref<platform::Tween> _fadeTween;

    // The first preset that covers none of the cells; none fits: the bubble goes far below
    // the view (deltaY -99) and the alignment and x offset stay.
    void ApplyAlignPresetFor(const std::vector<platform::Vector2Int>& slots, float deltaX);
    void ApplyAlignPreset(const SpeechBubbleAlignPreset& preset, float deltaX);
    void SetRuntimeCompleteCondition(std::function<bool()> condition) { _completionCondition = std::move(condition); }
    void BlockBoosterButtons(bool state);
    void BoosterShow(int32_t indexBoosterUse);

private:
    void OnSlotClick(Slot* slot);
    void OnGloveUse();
    // Leaves the board input; the handlers must not outlive the step's dialogue.
    void DetachInput();

    // The board input the handlers are on.
    platform::Handle<ControlAssistant> _input;
};

// Shows the pointing finger over cells or points.
class ActionHelper : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionHelper)
    platform::Routine Logic() override;
    void OnDialogueComplete() override;

    std::vector<platform::Vector2Int> slots;
    std::vector<platform::Vector3> Positions;
    DialogueHelper::LoopingMode looping = DialogueHelper::LoopingMode::Loop;
    bool autohide = true;
    float delay = 0.0f;
    platform::Handle<DialogueHelper> handler;
};

// Darkens the board around the cells or points.
class ActionHighlightSlots : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionHighlightSlots)
    ~ActionHighlightSlots() override;
    platform::Routine Logic() override;
    void OnDialogueComplete() override;

    bool autohide = true;
    std::vector<platform::Vector2Int> slots;
    std::vector<platform::Vector3> Positions;

private:
    void OnHighlightHide();
    platform::Delegate<void()> _onHide;
};

// Sets the cells the player may touch.
class ActionLimitInteraction : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionLimitInteraction)
    platform::Routine Logic() override;
    void OnDialogueStart() override;
    void OnDialogueComplete() override;

    std::vector<platform::Vector2Int> slots;
    bool disable = false;
    bool AllowInventoryInteraction = false;
};

// Waits for the player's next match-3 move.
class ActionWaitNextMove : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionWaitNextMove)
    platform::Routine Logic() override;
    void OnActionComplete(ActionInfo* info) override;

    bool skipMatching = false;
};

// Waits while match-3 chips fall.
class ActionFalling : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionFalling)
    platform::Routine Logic() override;
};

// Puts contents made from one template on cells, one by one.
class ActionAddBomb : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionAddBomb)
    platform::Routine Logic() override;
    std::string GetDetails() const override;

    std::string prefabName;
    std::vector<platform::Vector2Int> slots;
};

// Waits a while of game time.
class ActionDelay : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionDelay)
    platform::Routine Logic() override;
    std::string GetDetails() const override;

    float duration = 1.0f;
};

#undef GAME_ACTION_KIND

}  // namespace game
