#pragma once
// The sample characters' view templates, under the keys the sample dialogue's actors name in
// their "Asset" field: "Characters/Vexa" (the heroine), "Characters/Gardener" and
// "Characters/Minion" (every minion). Each is a walker of the sample mansion with one mesh, a
// shadow, a light, its character view, a fly effect (its mesh and shadow vanish in flight) and a
// draw order sorted at its feet against the walls and trees it touches.

namespace game::samples {

inline constexpr const char* SampleHeroineAsset = "Characters/Vexa";
inline constexpr const char* SampleGardenerAsset = "Characters/Gardener";
inline constexpr const char* SampleMinionAsset = "Characters/Minion";

// Registers the templates with the content registry (again after a runtime reset).
void RegisterSampleCharacterTemplates();

}  // namespace game::samples
