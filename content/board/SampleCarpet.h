#pragma once
// The sample carpet: the "Carpet" modifier with its picture, laying effect and outline pieces,
// the two-layer "CarpetRoll" with its crush effects, and the "CarpetGoal".

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view CarpetName = "Carpet";
inline constexpr std::string_view CarpetRollName = "CarpetRoll";
inline constexpr std::string_view CarpetGoalName = "CarpetGoal";
inline constexpr int CarpetRollLayers = 2;

void RegisterCarpetTemplates();
const std::vector<std::string>& CarpetTemplateNames();

}  // namespace game::samples
