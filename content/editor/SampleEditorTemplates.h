#pragma once
// What the editor's board scenes offer the designer to paint, one template for each kind of
// placement the painter knows. Most are the board's own samples; the editor scenes add the
// moving-field and bee extensions under the names the painter keys its actions by, and a chip
// with three skins.

#include <string_view>

namespace game {
class ContentPool;
}

namespace game::samples::editor {

// The board's own samples the editor paints with.
inline constexpr std::string_view SlotTemplateName = "Slot";
inline constexpr std::string_view SimpleChipName = "SimpleChip";
inline constexpr std::string_view LayeredBlockName = "CrateBlock";      // three layers
inline constexpr std::string_view ChipHolderBlockName = "Chains";       // holds the slot's chip
inline constexpr std::string_view CoverName = "SampleCover";
inline constexpr std::string_view BigBlockName = "Basket";              // 2 x 2
inline constexpr std::string_view ModifierName = "Marker";
inline constexpr std::string_view TeleportName = "Teleport";
inline constexpr std::string_view GeneratorName = "SlotGenerator";
inline constexpr std::string_view EscapeChipName = "EscapeChip";
inline constexpr std::string_view CryptCoverName = "Crypt";
inline constexpr std::string_view BoxBlockName = "BoxBlock";
inline constexpr std::string_view JarName = "JarOfJam";                 // 2 x 2
inline constexpr std::string_view AccumulatorName = "ExplosionAccumulator";
inline constexpr std::string_view CryptExtensionName = "CryptExtension";
inline constexpr std::string_view BoxBlockExtensionName = "BoxBlockExtension";
inline constexpr std::string_view JarOfJamExtensionName = "JarOfJamExtension";
inline constexpr std::string_view AntiGravitationName = "AntiGravitation";
inline constexpr std::string_view WallsName = "Walls";

// Added by the editor scenes.
inline constexpr std::string_view SkinnedChipName = "SkinnedChip";
inline constexpr int SkinnedChipSkins = 3;
inline constexpr std::string_view MovingFieldExtensionName = "MovingFieldExtension";
inline constexpr std::string_view BeeExtensionName = "BeeExtension";
// A stone goal that asks for every stone on the field rather than a count.
inline constexpr std::string_view AllStonesGoalName = "AllStonesGoal";

// Puts the editor's own templates into a board scene's pool. The moving field and the bee ways
// are offered under their editor names only; levels that name them the board's way still read.
void AddSampleEditorTemplates(ContentPool& pool);
// The palette shows each template by its icon: the templates of the pool that draw nothing of
// their own get one under their name.
void AddPaletteIcons(ContentPool& pool);

}  // namespace game::samples::editor
