#pragma once
// Claims the common reward of the day's chores: queues the reward window as an activity action
// that runs once nothing else occupies the screen. One claim at a time across every button.

#include <string>

#include "ui/buttons/BaseButton.h"

namespace game {

class DailyTasksTrackable;

class DailyTaskRewardButton : public BaseButton {
public:
    // The id of the queued activity action.
    static constexpr const char* WaiterId = "DailyTaskCommonReward";
    static constexpr const char* TitleToken = "gui/DailyTaskCompleted";

    DailyTaskRewardButton() = default;
    DailyTaskRewardButton(const DailyTaskRewardButton& o) = default;

    // The base click, then a claim with the saved daily-tasks state.
    void OnClickAction() override;

    // Does nothing while a claim is under way or timed activities are off. The lock is released
    // when the reward window completes or when the queued action is dropped unrun.
    static void RecieveReward(const DailyTasksTrackable& trackable);
    // The reward window completed: marks the reward taken when every chore is still done, then
    // saves.
    static void OnRewardRecieved();
    // Every chore of the saved day is done; false without a saved state.
    static bool IsAllTaskCompleted();
    static bool IsLocked();
};

}  // namespace game
