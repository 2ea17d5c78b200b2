#pragma once
// The sample characters' view templates, under the keys the sample dialogue's actors name in
// their "Asset" field: "Characters/Vexa" (the heroine) and "Characters/Gardener". Each is a
// walker of the sample mansion with one mesh, a shadow, a light and its character view.

namespace game::samples {

inline constexpr const char* SampleHeroineAsset = "Characters/Vexa";
inline constexpr const char* SampleGardenerAsset = "Characters/Gardener";

// Registers both templates with the content registry (again after a runtime reset).
void RegisterSampleCharacterTemplates();

}  // namespace game::samples
