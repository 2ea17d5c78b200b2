#pragma once
// The sample login bonus: its remote table (seven days of coins and gems, two reminder texts, and
// the condition that the location's Lua variable "DailyBonusReady" is true), the daily bonus
// window's template ("DailyBonusWindow", type 24: seven days with a title and two reward slots,
// the claim button, the centre, the character and four candies) and its texts.
// Also the ratings journal's designer table: the default ratings and the status ceilings.

#include <vector>

#include "platform/base/Ref.h"

namespace game {
class DailyBonusConfig;
class InMemoryTermTable;
struct RatingData;
struct WindowsConfig;
}  // namespace game

namespace game::samples {

inline constexpr const char* DailyBonusWindowName = "DailyBonusWindow";
inline constexpr const char* DailyBonusReadyVariable = "DailyBonusReady";

// The table as the remote tables hold it.
platform::Ref<DailyBonusConfig> BuildSampleDailyBonus();
// Registers the window's template (again after a runtime reset) and lists the window.
void AddSampleDailyBonusWindow(WindowsConfig& config);
void AddSampleDailyBonusTerms(InMemoryTermTable& terms);

// The journal's default table (the player's world first, not started) and its ceilings.
std::vector<RatingData> SampleJournalDefaults();
std::vector<int> SampleJournalCeils();

}  // namespace game::samples
