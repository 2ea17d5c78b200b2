#pragma once
// The task window's neighbours in the sample location: the level window ("LevelInfoWindow",
// type 47: the level, a counter over a filling bar, three reward slots and the no-more-levels
// mark), the update confirmation ("UpdateConfirmWindow", type 43: a title, a description whose
// links open through the safe opener, and a confirm button), and their texts; the player-level
// rows those windows read; the chores table over two characters; and a found-box kind with its
// speed-up price.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "activities/TaskActivityModels.h"

namespace game {
class InMemoryTermTable;
class PlayerLevelsConfigData;
class RemoteConfigs;
struct WindowsConfig;
}  // namespace game

namespace game {
class DailyTasksConfigData;
}

namespace game::samples {

inline constexpr const char* LevelInfoWindowName = "LevelInfoWindow";
inline constexpr const char* UpdateConfirmWindowName = "UpdateConfirmWindow";
inline constexpr int LevelInfoRewardSlots = 3;

inline constexpr const char* LevelInfoTitleToken = "gui/LevelInfoTitle";
inline constexpr const char* NoMoreLevelsToken = "gui/LevelInfoNoMoreLevels";
inline constexpr const char* UpdateTitleToken = "gui/UpdateConfirmTitle";
inline constexpr const char* UpdateDescriptionToken = "gui/UpdateConfirmDescription";
inline constexpr const char* UpdateButtonToken = "gui/UpdateConfirmButton";
// Where the update description's link leads.
inline constexpr const char* UpdateNewsAddress = "https://example.org/news";

// The sample levels: level n needs n times this much experience.
inline constexpr int32_t SampleLevelExperienceStep = 250;
inline constexpr int32_t SampleLevelCount = 7;

// Registers the two window templates (again after a runtime reset).
void RegisterSampleTaskExtras();
void AddSampleTaskExtraWindows(WindowsConfig& config);
void AddSampleTaskExtraTerms(InMemoryTermTable& terms);

// Levels 1 to SampleLevelCount: their experience targets and coin and gem rewards (leaving level
// 3 also gives the sample loot box), added to the rows already in the table (the merge orders'
// fields and tool rewards stay).
void AddSampleLevelRows(PlayerLevelsConfigData& levels);
// A fresh table with those rows and the sample tool rewards.
platform::Ref<PlayerLevelsConfigData> BuildSamplePlayerLevels();
// The sample's progression tables for a configuration root: the player levels, the loot boxes
// and the merge configuration with its energy restore period. A table of a kind the root already
// holds is left to the root.
void AddSampleProgressionTables(RemoteConfigs& root);

// The chores table the game registers: day 0 gives the gardener's five merges and one new
// decoration and the heroine's three orders; later days draw from the gardener's and the
// heroine's pools (a big, a middle and a small task between them). No unlock condition.
platform::Ref<DailyTasksConfigData> BuildSampleDailyTasksTable();
// A found box's kind: the minions that search it, what it yields, how long the search takes and
// what each remaining minute costs to skip.
class SampleBoxVariant final : public IBoxVariant {
public:
    int32_t Mignons = 0;
    std::vector<Resource> Rewards;
    std::vector<Resource> CondifiontsPerMinute;
    float Hours = 0.f;

    // Each per-minute price times the minutes, rounded up to a whole amount; no minutes, no price.
    std::vector<Resource> GetConditions(int32_t lostMinutes) const override;
    // The search as a condition: the minions it needs.
    std::vector<Resource> MignonConditions() const;
};

// One minion searching for two hours, at half a gem a minute, for coins and a berry.
platform::Ref<SampleBoxVariant> BuildSampleBoxVariant();

}  // namespace game::samples
