#pragma once
// Sample difficulty help: the gifts' flying effects "PreboosterBombEffect" and
// "PreboosterKiteEffect", and difficulty settings that give gifts from the third attempt.

#include <string>
#include <string_view>
#include <vector>

namespace game {
class DifficultyTweakData;
}

namespace game::samples {

inline constexpr std::string_view PreboosterBombEffectName = "PreboosterBombEffect";
inline constexpr std::string_view PreboosterKiteEffectName = "PreboosterKiteEffect";

void RegisterDifficultyTemplates();
const std::vector<std::string>& DifficultyTemplateNames();

// For the sample level of 20 moves: a simple bomb and a horizontal bomb once 19 moves are left,
// an airplane and, by a coin toss, a riddle bomb at 15; from the third attempt on, every
// attempt, from level 1.
const DifficultyTweakData& SampleDifficulty();

}  // namespace game::samples
