#pragma once
// The sample spawner templates: the status view "SpawnerStatus"; the simple spawner
// "BerrySpawner" (3 grades: a refreshing grade, a charged grade refreshing at once, and a
// charged grade that mutates into a shell when used up), dropping berries of grade 1 and 2
// weighted 1 to 3; and "EnergySpawner" (1 grade) dropping coins.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view SpawnerStatusName = "SpawnerStatus";
inline constexpr std::string_view BerrySpawnerName = "BerrySpawner";
inline constexpr int BerrySpawnerGrades = 3;
inline constexpr std::string_view EnergySpawnerName = "EnergySpawner";

// Grade 1 of the berry spawner.
inline constexpr int BerrySpawnerDrops = 4;
inline constexpr int BerrySpawnerRestore = 2;
inline constexpr int BerrySpawnerRefreshSeconds = 60;
inline constexpr int BerrySpawnerPriceForTime = 10;
inline constexpr int BerrySpawnerSpeedupDrops = 3;
inline constexpr int BerrySpawnerAdsDrops = 2;
inline constexpr int BerrySpawnerAdsPerDay = 2;
// Grade 2: charged, refreshing at once.
inline constexpr int BerrySpawnerCharges = 2;
inline constexpr int BerrySpawnerChargedDrops = 2;
// Grade 3: one charge, then it becomes its mutation.
inline constexpr int BerrySpawnerMutationGrade = 2;

void RegisterSampleSpawners();
const std::vector<std::string_view>& SampleSpawnerNames();
// Puts the sample spawner templates into the pool's template list; the caller refreshes it.
void AddSampleSpawners(ContentPool& pool);

}  // namespace game::samples
