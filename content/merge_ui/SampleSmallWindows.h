#pragma once
// The sample small windows of the merge board and the ratings journal, each a template of the
// same name whose root carries its window class:
// "EnergyOfferWindow" (buy, free-energy, full-screen, close and watch-ad buttons, the price, the
// buy-tutorial marker and the ad offer tab; the back key cannot close it),
// "MergeInventoryWindow" (the cell grid with an inactive cell view template, the add-cell button
// and its price), "SellConfirmWindow" (title, description, confirm and cancel buttons) and
// "StatusUpgradeWindow" (the status texts, the character's animator and the continue button).
// Besides them the inventory's cell price list and the terms these windows show.

#include <string_view>
#include <vector>

namespace game {
class InMemoryTermTable;
class Storage;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view EnergyOfferWindowName = "EnergyOfferWindow";
inline constexpr std::string_view MergeInventoryWindowName = "MergeInventoryWindow";
inline constexpr std::string_view SellConfirmWindowName = "SellConfirmWindow";
inline constexpr std::string_view StatusUpgradeWindowName = "StatusUpgradeWindow";

// The gem price of the next inventory cell by the number of cells owned: a new game owns 5, so
// the first cell for sale costs the entry at position 5; past the end the last entry holds.
inline const std::vector<int> SampleInventoryCellPrices = {5, 5, 5, 5, 5, 10, 15, 25, 40, 60};

// Registers the templates (again after a runtime reset).
void RegisterSampleSmallWindows();
// Adds the four windows to a windows configuration.
void AddSampleSmallWindows(WindowsConfig& config);
const std::vector<std::string_view>& SampleSmallWindowNames();
// Gives the storage the sample cell price list.
void ApplySampleInventoryCellPrices(Storage& storage);
// The texts of the sell confirmation and the status window.
void AddSampleSmallWindowTerms(InMemoryTermTable& terms);

}  // namespace game::samples
