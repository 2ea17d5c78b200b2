#pragma once
// The sample teleport: the "Teleport" modifier with its two portal views, the entrance and the
// exit (named "Exit"), each with its portal and chip-holder animators and its particles.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view TeleportName = "Teleport";
inline constexpr std::string_view TeleportViewName = "TeleportView";

void RegisterTeleportTemplates();
const std::vector<std::string>& TeleportTemplateNames();

}  // namespace game::samples
