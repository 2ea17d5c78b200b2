#pragma once
// The sample pre-level booster look: "DoubleKiteEffect", shown at the field centre when the two
// airplanes are brought into a level. The bombs' flights and the gifts' birth and start bursts
// come with the difficulty, bomb and cross-bomb samples.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view DoubleKiteEffectName = "DoubleKiteEffect";

void RegisterPreBoosterTemplates();
const std::vector<std::string>& PreBoosterTemplateNames();

}  // namespace game::samples
