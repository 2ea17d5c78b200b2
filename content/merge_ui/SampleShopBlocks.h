#pragma once
// The sample shop windows and their block view, each a template of the same name:
// "ShopMergeBlockView" (a header with its title and a timer button showing the time left and
// the refresh price, above a grid and a list content area, both inactive, whose cards are the
// sample card templates), "ShopBlockWindow" (one block view with next and previous buttons),
// "EnergyShopBlockWindow" (a list content area without header) and "ShopMergeWindow" (a
// horizontal scroll view whose content holds the block views, an inactive block view template
// beside it and the backdrop shown outside the locations). The all-blocks window is configured
// as the Shop window type. The bank (content/shop/SampleBankWindow.h) is registered and
// configured with them.

#include <string_view>
#include <vector>

namespace game {
struct WindowsConfig;
}

namespace game::samples {

inline constexpr std::string_view ShopMergeBlockViewName = "ShopMergeBlockView";
inline constexpr std::string_view ShopBlockWindowName = "ShopBlockWindow";
inline constexpr std::string_view EnergyShopBlockWindowName = "EnergyShopBlockWindow";
inline constexpr std::string_view ShopMergeWindowName = "ShopMergeWindow";

// Seconds between cards: the show of a block view, and the one-block window's show and hide.
inline constexpr float SampleBlockShowDelay = 0.083f;
inline constexpr float SampleBlockHideDelay = 0.05f;

// Registers the templates (again after a runtime reset); the card templates they use are
// registered with them.
void RegisterSampleShopBlocks();
// Adds the three windows to a windows configuration.
void AddSampleShopWindows(WindowsConfig& config);
const std::vector<std::string_view>& SampleShopWindowNames();

}  // namespace game::samples
