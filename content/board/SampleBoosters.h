#pragma once
// The sample in-level booster templates: the glove, with its sound player, its hand and its
// tutorial pointer.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view GloveBoosterName = "GloveBooster";

void RegisterBoosterTemplates();
const std::vector<std::string>& BoosterTemplateNames();

}  // namespace game::samples
