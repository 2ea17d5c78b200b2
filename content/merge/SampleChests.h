#pragma once
// The sample chest and spawner-kind templates: "SilverChestSpawner" (2 grades: grade 1 opens in
// 90 s at 60 s a gem and merges; grade 2 opens at once), "RewardsSpawner" with its fly-in
// "RewardFlight", and "EventSpawner" (1 grade) dropping from the berry and jam chains.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view SilverChestName = "SilverChestSpawner";
inline constexpr int SilverChestGrades = 2;
// Grade 1: a guaranteed shell, at least one berry, at most one jam, 4 items in all.
inline constexpr int SilverChestSeconds = 90;
inline constexpr int SilverChestPriceForTime = 60;
inline constexpr int SilverChestDrops = 4;
// Grade 2: opens at once; 3 items, one or two jams, berries of grade 2.
inline constexpr int SilverChestOpenDrops = 3;

inline constexpr std::string_view RewardsSpawnerName = "RewardsSpawner";
inline constexpr std::string_view RewardFlightName = "RewardFlight";
// Five frames of flight at the fixed step of 0.02 s.
inline constexpr float RewardFlightSpeed = 10.0f;

// Its table: a berry and the berry spawner (chain "Berry"), then a jam (chain "Jam").
inline constexpr std::string_view EventSpawnerName = "EventSpawner";

void RegisterSampleChests();
const std::vector<std::string_view>& SampleChestNames();
// Puts the templates into the pool's template list; the caller refreshes it.
void AddSampleChests(ContentPool& pool);

}  // namespace game::samples
