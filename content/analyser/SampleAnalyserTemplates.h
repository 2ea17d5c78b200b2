#pragma once
// The orders analyser's sample merge chains, built by C++ builders with designer values: the
// acorn chain "AcornElement" (4 grades) dropped by the permanent "AcornSpawner" (grade 1 drops
// only first acorns; grade 2 drops first and second acorns alike), and the pebble chain
// "PebbleElement" (3 grades) dropped by the charged "PebbleSpawner", which is used up after its
// charges.

#include <string_view>
#include <vector>

namespace game {
class ContentPool;
}

namespace game::samples {

inline constexpr std::string_view AcornName = "AcornElement";
inline constexpr int AcornGrades = 4;
inline constexpr std::string_view AcornSpawnerName = "AcornSpawner";
inline constexpr int AcornSpawnerGrades = 2;
inline constexpr int AcornSpawnerDrops = 3;
inline constexpr int AcornSpawnerRefreshSeconds = 7200;

inline constexpr std::string_view PebbleName = "PebbleElement";
inline constexpr int PebbleGrades = 3;
inline constexpr std::string_view PebbleSpawnerName = "PebbleSpawner";
inline constexpr int PebbleSpawnerCharges = 2;
inline constexpr int PebbleSpawnerDrops = 2;

void RegisterSampleAnalyserTemplates();
const std::vector<std::string_view>& SampleAnalyserTemplateNames();
// Puts the analyser's chains into the pool's template list and rebuilds its maps.
void AddSampleAnalyserTemplates(ContentPool& pool);

}  // namespace game::samples
