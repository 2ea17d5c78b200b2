#pragma once
// One experiment of an analyser run: a player level and the spawners the player owns at its
// start, and what the driver measured while it played the level's quests and merge orders.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "merge/orders/OrderData.h"
#include "platform/base/Dictionary.h"

namespace game::analyser {

// One completed merge order or quest.
struct OrderCompletionData {
    int32_t SpendedEnergy = 0;  // taps spent for it
    int32_t EarnedCoins = 0;
    // Merge for a merge order, Meta for a quest, None for a merge order whose items were not
    // consumed.
    orders::OrderType OrderType = orders::OrderType::None;
    orders::TOrderDifficult Difficulty = orders::TOrderDifficult::Low;
    int32_t CompletionLevel = 0;  // the player level at completion; 0 for quests
    // The order's generation record; none for a merge order that failed before it got one.
    std::optional<orders::OrderGenerationInfo> Info;
};

struct ExperimentData {
    using CountMap = platform::Dictionary<std::string, int32_t>;
    // One element per value of the difficulty, None included: 0 Low, 1 Medium, 2 High; the
    // fourth is never written.
    static constexpr size_t DifficultyCount = 4;

    int32_t Level = 0;
    // Ids (template name followed by grade) of the spawners owned at the start.
    std::vector<std::string> StartSpawners;

    // Filled by the driver.
    std::vector<OrderCompletionData> CompletedOrders;
    int32_t EnergySpendedForMetaOrders = 0;
    int32_t EnergySpendedForMergeOrders = 0;
    float AverageEnergyForMetaOrder = 0.f;
    int32_t MedianEnergyForMetaOrder = 0;
    float AverageEnergyForMergeOrder = 0.f;
    int32_t MedianEnergyForMergeOrder = 0;
    std::array<float, DifficultyCount> AverageEnergyForCommonOrderByDifficulty{};
    std::array<int32_t, DifficultyCount> MedianEnergyForCommonOrderByDifficulty{};
    CountMap SpawnersRechargeMap;
    CountMap SpawnersRechargeTimeMap;
    CountMap OrdersRequirements;
    int32_t CoinsReceived = 0;
    std::array<int32_t, DifficultyCount> CommonOrdersCompletionByDifficulty{};
    std::array<float, DifficultyCount> AverageCoinsForCommonOrderByDifficulty{};
    int32_t OrdersWithUnmetLaborConditionsCount = 0;
    int32_t GeneratedLaborChainsCount = 0;
};

// The experiments of a table run: one list per iteration, each a copy of the table's rows.
struct AnalysisData {
    std::vector<std::vector<ExperimentData>> ExperimentsData;
};

}  // namespace game::analyser
