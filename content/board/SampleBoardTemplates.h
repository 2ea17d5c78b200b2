#pragma once
// The sample board templates, built by C++ builders with designer values: the plain chip
// "SimpleChip" first (the board's chip of choice when it asks for any chip), the simple test
// chip "SampleChip", "Box", "SampleCover", "Marker", "Slot", "SlotSelection", the chip generator
// "SlotGenerator", the three-layer stone "StoneChip" with its crush effects "StoneCrushEffect1"
// to "3", the coin "ACoin" whose picture the coins service flies, then the obstacles' groups
// and the goals with their flight (content/board/SampleGoals.h), and the shakes
// "ShakeFieldEffect" and "ShakeCameraEffect", the simple bomb (content/board/SampleBombs.h)
// and the line specials with their effects (content/board/SampleCrossBombs.h).

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

// The simple test chip; the level designs' "SimpleChip" is the real plain chip.
inline constexpr std::string_view ChipName = "SampleChip";
inline constexpr std::string_view BlockName = "Box";
inline constexpr std::string_view CoverName = "SampleCover";
inline constexpr std::string_view ModifierName = "Marker";
inline constexpr std::string_view SlotName = "Slot";
inline constexpr std::string_view SelectionName = "SlotSelection";
inline constexpr std::string_view GeneratorName = "SlotGenerator";
inline constexpr std::string_view StoneName = "StoneChip";
// The crush effect of layer n is this name followed by n.
inline constexpr std::string_view StoneCrushEffectPrefix = "StoneCrushEffect";
inline constexpr int StoneLayers = 3;
inline constexpr std::string_view CoinName = "ACoin";

// Registers the builders with the content registry; calling it again changes nothing.
void RegisterSampleBoardTemplates();
const std::vector<std::string_view>& SampleTemplateNames();
// Puts every sample template into the pool's template list and rebuilds its maps.
void AddSampleTemplates(ContentPool& pool);

}  // namespace game::samples
