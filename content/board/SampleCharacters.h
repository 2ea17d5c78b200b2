#pragma once
// The sample character boosters: the seven booster templates a level names by
// "CumulitiveBoosterTypeName", each with its character (stand-in skeleton and clips), the
// booster object the character hands over and Kotya's start effect.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view DinekBoosterName = "DinekBooster";
inline constexpr std::string_view FedunyaBoosterName = "FedunyaBooster";
inline constexpr std::string_view FrosyaBoosterName = "FrosyaBooster";
inline constexpr std::string_view KotyaBoosterName = "KotyaBooster";
inline constexpr std::string_view ManunyaBoosterName = "ManunyaBooster";
inline constexpr std::string_view PankratBoosterName = "PankratBooster";
inline constexpr std::string_view VanyaBoosterName = "VanyaBooster";
inline constexpr std::string_view CharacterBoosterObjectName = "CharacterBoosterObject";
inline constexpr std::string_view KotyaStartEffectName = "KotyaStartEffect";

// When the character's clips raise their events, in seconds into the clip.
inline constexpr float AppearObjectTime = 0.2f;
inline constexpr float AppearObjectEndTime = 0.8f;
inline constexpr float GiveObjectTime = 0.5f;

void RegisterCharacterTemplates();
const std::vector<std::string>& CharacterTemplateNames();

}  // namespace game::samples
