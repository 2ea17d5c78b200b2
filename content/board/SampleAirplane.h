#pragma once
// The sample homing special "Airplane" with its target marker, trail and smart target
// selection, and the homing rocket of its mixes "AirplaneRocket".

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view AirplaneName = "Airplane";
inline constexpr std::string_view AirplaneRocketName = "AirplaneRocket";

void RegisterAirplaneTemplates();
// The rocket first, so the airplane built after it can point at it.
const std::vector<std::string>& AirplaneTemplateNames();

}  // namespace game::samples
