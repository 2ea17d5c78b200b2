#pragma once
// The sample dough cell, its pot, the foam effects of growth and destruction and the dough goal.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view DoughChipName = "DoughChip";
inline constexpr std::string_view DoughSpawnerName = "DoughSpawner";
inline constexpr std::string_view FoamAppearEffectName = "FoamAppearEffect";
inline constexpr std::string_view FoamDisappearEffectName = "FoamDisappearEffect";
inline constexpr std::string_view DoughGoalName = "DoughGoal";

void RegisterDoughTemplates();
const std::vector<std::string>& DoughTemplateNames();

}  // namespace game::samples
