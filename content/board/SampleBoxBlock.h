#pragma once
// The sample box block: the "BoxBlock" with six closed pictures, its layer and break effects and
// two trails for its drops, the "BoxBlockExtension" that lands the drops and the "BoxBlockGoal"
// that counts broken boxes.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view BoxBlockName = "BoxBlock";
inline constexpr std::string_view BoxBlockExtensionName = "BoxBlockExtension";
inline constexpr std::string_view BoxBlockGoalName = "BoxBlockGoal";
// Enough for drops that follow each other faster than one flight lasts.
inline constexpr int BoxBlockTrails = 2;

// Needs the goal templates registered first: the goal takes their flight and counter.
void RegisterBoxBlockTemplates();
const std::vector<std::string>& BoxBlockTemplateNames();

}  // namespace game::samples
