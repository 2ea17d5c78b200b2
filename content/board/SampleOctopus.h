#pragma once
// The sample "Octopus": the 2-by-2 block with its eight fuze states and its launch.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view OctopusName = "Octopus";

void RegisterOctopusTemplates();
const std::vector<std::string>& OctopusTemplateNames();

}  // namespace game::samples
