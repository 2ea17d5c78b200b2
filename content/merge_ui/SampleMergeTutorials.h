#pragma once
// The merge scene's scripted lessons as the scene holds them: the tutorial manager object
// "TutorialManager" with the nine lessons as its child objects (the energy gate finds the
// charger lesson among them), listed in the manager's Tutorials in this order:
//  1. RewardSpawnerTutorial and 2. OneTimeSpawnerTutorial: the reward spawner hands out what
//     the later lessons are about (level rewards, the one-time spawner's elements, first-aid
//     kits), so the player learns to empty it first;
//  3. SpeedupTutorial: chests and spawner refreshes come early in play, and its free speed-up
//     holds every other lesson back while it shows, so it goes before the slower lessons;
//  4. StorageTutorial: it shows only on a full board (or once the storage button has just been
//     placed), where the duplicator and the settler lessons cannot start anyway;
//  5.-9. the tool lessons in the order their tools unlock (settler, charger, burster, amplifier,
//     duplicator): a player who owns several tools learns the earliest one first.
// Besides them the player-level rows whose level-up rewards hold the tools (the tools panel
// reads its unlock levels from them) and the "tutorial_merge/..." texts the lessons say.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Handle.h"

namespace game {
class AmplifierToolTutorial;
class BursterToolTutorial;
class ChargerToolTutorial;
class DuplicatorToolTutorial;
class InMemoryTermTable;
class InfoPanel;
class MergeToolsPanel;
class OneTimeSpawnerTutorial;
class PlayerLevelsConfigData;
class RewardSpawnerTutorial;
class SettlerToolTutorial;
class SpeedupTutorial;
class StorageTutorial;
class TutorialManager;
}  // namespace game

namespace game::samples {

inline constexpr std::string_view TutorialManagerName = "TutorialManager";

struct SampleMergeTutorials {
    platform::Handle<TutorialManager> manager;
    platform::Handle<RewardSpawnerTutorial> rewardSpawner;
    platform::Handle<OneTimeSpawnerTutorial> oneTimeSpawner;
    platform::Handle<SpeedupTutorial> speedup;
    platform::Handle<StorageTutorial> storage;
    platform::Handle<SettlerToolTutorial> settler;
    platform::Handle<ChargerToolTutorial> charger;
    platform::Handle<BursterToolTutorial> burster;
    platform::Handle<AmplifierToolTutorial> amplifier;
    platform::Handle<DuplicatorToolTutorial> duplicator;
};

// Builds the manager and its lessons in the open scene. The tools panel's four lesson references
// and the speed-up lesson's info panel are set from them when given.
SampleMergeTutorials BuildSampleMergeTutorials(MergeToolsPanel* tools, InfoPanel* infoPanel);

// The level whose level-up reward holds each tool, in the table's order: one tool a level from
// level 3, so the tools unlock at 4 (settler), 5 (charger), 6 (burster), 7 (amplifier) and 8
// (duplicator).
const std::vector<std::pair<int32_t, std::string_view>>& SampleToolRewardLevels();
// Adds a row for each of those levels (an existing row keeps its other values) with the tool,
// one of it, among its rewards.
void AddSampleToolRewards(PlayerLevelsConfigData& levels);
// Adds the lessons' texts and the buy window's tool descriptions; a term already in the table
// is replaced.
void AddSampleMergeTutorialTerms(InMemoryTermTable& table);

}  // namespace game::samples
