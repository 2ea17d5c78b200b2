#pragma once
// The sample jump block, its hop, idle and leaving animations, and the goal that counts the
// jump blocks destroyed.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view JumpBlockName = "JumpBlock";
inline constexpr std::string_view JumpBlockGoalName = "JumpBlockGoal";
// Seconds of the sample hop animations.
inline constexpr float JumpBlockHopLength = 0.3f;

void RegisterJumpBlockTemplates();
const std::vector<std::string>& JumpBlockTemplateNames();

}  // namespace game::samples
