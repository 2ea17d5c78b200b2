#pragma once
// A sample merge info panel as the board screen sets it up: "InfoPanel" with its resizing area
// ("ItemInfo", 900 x 300), the icon, name and description labels, every button with its price
// label, the coins' start point, the speed-up tutorial overlay with its button and text, and two
// tool infos. The panel is built active, so its first start has run.

#include <string_view>

#include "platform/scene/Handle.h"

namespace game {
class InfoPanel;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view InfoPanelName = "InfoPanel";
inline constexpr float InfoPanelWidth = 900.0f;
inline constexpr float InfoPanelHeight = 300.0f;

platform::Handle<InfoPanel> BuildSampleInfoPanel();

}  // namespace game::samples
