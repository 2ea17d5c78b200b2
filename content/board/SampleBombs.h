#pragma once
// The sample templates of the match-3 specials and their effects: the simple bomb "SimpleBomb"
// and its blast "SimpleBombExplosion".

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view SimpleBombName = "SimpleBomb";
inline constexpr std::string_view SimpleBombExplosionName = "SimpleBombExplosion";
// Played where a match makes its special.
inline constexpr std::string_view BonusBornEffectName = "BonusBornEffect";

void RegisterBombTemplates();
const std::vector<std::string>& BombTemplateNames();

}  // namespace game::samples
