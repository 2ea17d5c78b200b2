#pragma once
// The sample conveyor: the "Conveyor" extension with its scrolling belt material, and the
// "PathView" tile every loop slot carries, with its belt line and belt piece.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view ConveyorName = "Conveyor";
inline constexpr std::string_view PathViewName = "PathView";

void RegisterConveyorTemplates();
const std::vector<std::string>& ConveyorTemplateNames();

}  // namespace game::samples
