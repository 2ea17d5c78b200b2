#pragma once
// The sample goal items: the escape chip with its escapist and ground-break effects, the magic
// hat with its candy, and the goals that count them.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view EscapeChipName = "EscapeChip";
inline constexpr std::string_view EscapistName = "Escapist";
inline constexpr std::string_view MagicHatName = "MagicHat";
inline constexpr std::string_view EscapistGoalName = "EscapistGoal";
inline constexpr std::string_view MagicHatGoalName = "MagicHatGoal";

void RegisterGoalItemTemplates();
const std::vector<std::string>& GoalItemTemplateNames();

}  // namespace game::samples
