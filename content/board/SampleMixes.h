#pragma once
// The sample chip mixes and the mix table that pairs the sample specials with them.

#include <string>
#include <string_view>
#include <vector>

#include "match3/mixes/BombMix.h"

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view BigExplosionMixName = "BigExplosionMix";
inline constexpr std::string_view CrossExplosionMixName = "CrossExplosionMix";
inline constexpr std::string_view CrossBigExplosionMixName = "CrossBigExplosionMix";
inline constexpr std::string_view HorizontalExplosionMixName = "HorizontalExplosionMix";
inline constexpr std::string_view VerticalExplosionMixName = "VerticalExplosionMix";
inline constexpr std::string_view KillEverythingMixName = "KillEverythingMix";
inline constexpr std::string_view MixableMixName = "MixableAChipMix";

void RegisterMixTemplates();
const std::vector<std::string>& MixTemplateNames();
// Bomb with bomb, line with line, line with bomb, riddle bomb with any special, riddle bomb
// with riddle bomb, airplane with any special; entries whose templates the pool lacks are left
// out.
std::vector<BombMix> SampleMixTable(ContentPool& pool);

}  // namespace game::samples
