#pragma once
// The kinds of tutorial action a board dialogue's script holds.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/base/Event.h"

namespace game {

#define GAME_ACTION_KIND(Class)                                             \
    static constexpr std::string_view ClassName = #Class;                   \
    Class() : ActionInfo(ClassName) {}                                      \
    std::string_view KindName() const override { return ClassName; }        \
    void Serialize(platform::XElement& xml) const override;                 \
    void Deserialize(const platform::XElement& xml) override;

// One visible step: the speech bubble with a text, waiting for the step's end condition.
class ActionDialog : public ActionInfo {
public:
    GAME_ACTION_KIND(ActionDialog)
    platform::Routine Logic() override;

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
    // Unknown (-1) when the step is about no booster.
    M3BoosterType typeBoosterUse = M3BoosterType::Unknown;
    int32_t boosterClickSteps = 1;
    bool disactive_black_per_hide = true;
    bool any_action = false;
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
