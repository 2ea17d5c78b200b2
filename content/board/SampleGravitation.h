#pragma once
// The sample fall directions: the "AntiGravitation" extension, which carries a view of its own,
// the "GravitationView" that runs arrow waves along the fall lanes, and the "GravitationEffect"
// arrow itself.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view AntiGravitationName = "AntiGravitation";
inline constexpr std::string_view GravitationViewName = "GravitationView";
inline constexpr std::string_view GravitationEffectName = "GravitationEffect";

void RegisterGravitationTemplates();
const std::vector<std::string>& GravitationTemplateNames();

}  // namespace game::samples
