#pragma once
// The sample pass-through feature: the chip with two skins, the exit, the goal counting one skin
// and the moving-way goal.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view PassThroughChipName = "PassThroughChip";
inline constexpr std::string_view PassThroughExitName = "PassThroughExit";
inline constexpr std::string_view PassThroughGoalName = "PassThroughGoal";
inline constexpr std::string_view MovingWayGoalName = "MovingWayGoal";
inline constexpr int PassThroughSkins = 2;

void RegisterPassThroughTemplates();
const std::vector<std::string>& PassThroughTemplateNames();

}  // namespace game::samples
