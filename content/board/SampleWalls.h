#pragma once
// The sample walls: the "Walls" extension, the "WallView" drawn at each wall coordinate and the
// break effects of its two segments.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view WallsName = "Walls";
inline constexpr std::string_view WallViewName = "WallView";

void RegisterWallsTemplates();
const std::vector<std::string>& WallsTemplateNames();

}  // namespace game::samples
