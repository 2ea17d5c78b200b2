#pragma once
// The sample bank: the window template "ShopWindow" (configured by that name, window type
// Custom) and its package list. The template's scrolled content holds three package cards, an
// expand-button card and three gold cards, in that order; before expanding, the first two
// packages and all three gold cards show. The packages sell the sample shop's store products
// ("gems_pack_1", "gems_pack_2"), so each grants what that shop item grants. The merge shop
// windows register and configure it with theirs.

#include <string_view>
#include <vector>

#include "platform/base/Ref.h"

namespace game {
class GameProductManager;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view BankWindowName = "ShopWindow";

// Coins only, coins with gems, gems with energy, then gold packs of coins. The sample start
// scene's configuration root holds it; the template reads it from there.
platform::Ref<GameProductManager> SampleGameProductManager();
// Registers the template (again after a runtime reset).
void RegisterSampleBankWindow();
// Adds the bank to a windows configuration.
void AddSampleBankWindow(WindowsConfig& config);

}  // namespace game::samples
