#pragma once
// The sample moving ways: the extension, the road tile with its sprites, the pet with its run,
// idle and leaving animations, and the candy with its "finish" state.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view MovingWaysName = "MovingWays";
inline constexpr std::string_view RoadTileName = "RoadTile";
inline constexpr std::string_view PetName = "Pet";
inline constexpr std::string_view CandyName = "Candy";

void RegisterMovingWaysTemplates();
const std::vector<std::string>& MovingWaysTemplateNames();

}  // namespace game::samples
