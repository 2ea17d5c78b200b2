#pragma once
// Sample templates of the reward windows: "RewardWindow" (four reward slots, each an icon and a
// count label, a title and a confirm button; the back key cannot close it) and "LevelUpWindow"
// (the same with a character and an effects animator, opened as window type LevelUp), and
// "DailyTaskRewardWindow" (the reward window again, opened as window type DailyTaskReward).

#include <string_view>

#include "ui/windows/WindowProperties.h"

namespace game::samples {

inline constexpr std::string_view LevelUpWindowName = "LevelUpWindow";
inline constexpr std::string_view DailyTaskRewardWindowName = "DailyTaskRewardWindow";
inline constexpr int RewardWindowSlots = 4;

// Registers "RewardWindow", "LevelUpWindow" and "DailyTaskRewardWindow" (again after a runtime
// reset).
void RegisterSampleRewardWindows();
// Adds the level-up and daily-task reward windows to a windows configuration (the reward window
// is already there).
void AddSampleRewardWindows(WindowsConfig& config);

}  // namespace game::samples
