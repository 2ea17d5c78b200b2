#pragma once
// The sample line specials "HorizontalBomb" and "VerticalBomb", one line wide, with their
// effects: the line "RocketLine", the flying "RocketToMove", the start burst "CrossBombStart"
// and the burst at a blocked end "ExplosionRocket".

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view HorizontalBombName = "HorizontalBomb";
inline constexpr std::string_view VerticalBombName = "VerticalBomb";
inline constexpr std::string_view DiagonalCrossBombName = "DiagonalCrossBomb";
inline constexpr std::string_view RocketLineName = "RocketLine";
inline constexpr std::string_view RocketToMoveName = "RocketToMove";
inline constexpr std::string_view CrossBombStartName = "CrossBombStart";
inline constexpr std::string_view ExplosionRocketName = "ExplosionRocket";
// Designer value: the length of the bombs' "Destroying" animation, in seconds.
inline constexpr float CrossBombDestroyingLength = 0.2f;

void RegisterCrossBombTemplates();
// The effects first, so the bombs built after them can point at them.
const std::vector<std::string>& CrossBombTemplateNames();

}  // namespace game::samples
