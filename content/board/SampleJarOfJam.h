#pragma once
// The sample jars of jam: the 2-by-2 "JarOfJam" with its colour-tinted picture and counter
// label, the flight a collected chip takes into it, the "JarOfJamExtension" that serves the jars
// and the "JarOfJamGoal" that counts broken jars.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view JarOfJamName = "JarOfJam";
inline constexpr std::string_view JarOfJamExtensionName = "JarOfJamExtension";
inline constexpr std::string_view JarOfJamFlightName = "JarOfJamFlight";
inline constexpr std::string_view JarOfJamGoalName = "JarOfJamGoal";

// Needs the goal templates registered first: the goal takes their flight and counter.
void RegisterJarOfJamTemplates();
const std::vector<std::string>& JarOfJamTemplateNames();

}  // namespace game::samples
