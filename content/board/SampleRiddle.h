#pragma once
// The sample colour special "RiddleBomb" with its effects: the burst over a reached plain chip
// "SimpleChipDestroyingByRiddle", the burst where the bomb dies "RiddleDeathEffect", and the
// plain chip's death "SimpleChipDeath", one template repainted for every chip colour.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view RiddleBombName = "RiddleBomb";
inline constexpr std::string_view RiddleBurstName = "SimpleChipDestroyingByRiddle";
inline constexpr std::string_view RiddleDeathEffectName = "RiddleDeathEffect";
inline constexpr std::string_view SimpleChipDeathName = "SimpleChipDeath";
// Designer values: the clip lengths of the bomb's "Active" and "Destroying" states, in seconds.
inline constexpr float RiddleActiveLength = 0.5f;
inline constexpr float RiddleDestroyingLength = 0.3f;

void RegisterRiddleTemplates();
// The effects first, so the bomb built after them can point at its burst.
const std::vector<std::string>& RiddleTemplateNames();

}  // namespace game::samples
