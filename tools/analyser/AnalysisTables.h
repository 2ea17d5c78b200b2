#pragma once
// The analyser's result tables, written when a table run has run all its iterations:
// "orders.csv", one row per completed merge order and quest of the first iteration in
// generation order, and "analysis.csv", one row per experiment row averaged over the
// iterations, with a cell per spawner (recharges and their seconds, grades 1 to 7) and per
// required item (items consumed, grades 1 to 14). Every cell ends with ";"; numbers are written
// in the invariant culture, floats as the text module writes them by default (NaN as "NaN").

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "tools/analyser/ExperimentData.h"

namespace game {
class CollectionsManager;
}  // namespace game

namespace game::analyser {

// One experiment row averaged over the iterations.
struct AnalysisResultData {
    using MeanMap = platform::Dictionary<std::string, float>;
    static constexpr size_t DifficultyCount = 3;  // Low, Medium, High

    int32_t Level = 0;  // the row number from 1
    float EnergySpendedForMetaOrders = 0.f;
    float EnergySpendedForMergeOrders = 0.f;
    float AverageEnergyForMetaOrder = 0.f;
    float MedianEnergyForMetaOrder = 0.f;
    float AverageEnergyForMergeOrder = 0.f;
    float MedianEnergyForMergeOrder = 0.f;
    std::array<float, DifficultyCount> AverageEnergyForCommonOrderByDifficulty{};
    std::array<float, DifficultyCount> MedianEnergyForCommonOrderByDifficulty{};
    MeanMap SpawnersRechargeMap;
    MeanMap SpawnersRechargeTimeMap;
    MeanMap OrdersRequirements;
    float CoinsReceived = 0.f;
    std::array<float, DifficultyCount> CommonOrdersCompletionByDifficulty{};
    std::array<float, DifficultyCount> AverageCoinsForCommonOrderByDifficulty{};
    float OrdersWithUnmetLaborConditionsCount = 0.f;
    float GeneratedLaborChainsCount = 0.f;
};

inline constexpr const char* OrdersTableName = "orders.csv";
inline constexpr const char* AnalysisTableName = "analysis.csv";

// Row k of the first iteration averaged with row k of every other iteration (an iteration
// without that row is left out of its mean). Integer fields are summed whole, then divided.
std::vector<AnalysisResultData> AverageIterations(const AnalysisData& data);

// The spawner columns: the collections' spawner templates without chest, reward, old and
// energy spawners and "PiggyBankSpawner", sorted by name in text order with case set aside, the
// same on every machine.
std::vector<std::string> SpawnerColumns(CollectionsManager& collections);
// The requirement columns: the collections' merge items without spawners, resources, bubbles
// and "ChewingGumInsert", whose chain has a permanent source, sorted the same way.
std::vector<std::string> RequirementColumns(CollectionsManager& collections);

// The tables' texts. The orders are sorted by generation index, those without a generation
// record last in completion order.
std::string OrdersToCSV(std::vector<OrderCompletionData> orders);
std::string AnalysisToCSV(const std::vector<AnalysisResultData>& results, const std::vector<std::string>& spawnerColumns,
                          const std::vector<std::string>& requirementColumns);

// Writes both tables into `folder` through temporary files renamed into place, with their log
// lines. False (logged) when a file cannot be written; a table already written stays. Without
// collections the analysis table has no spawner or requirement columns (a logged warning).
// `ordersPath` and `analysisPath` are the files' paths.
bool OnTableAnalized(const AnalysisData& data, CollectionsManager* collections, const std::string& folder,
                     std::string& ordersPath, std::string& analysisPath);

}  // namespace game::analyser
