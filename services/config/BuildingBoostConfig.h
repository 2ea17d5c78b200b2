#pragma once
// The coin price of finishing a building at once, by the time its timer has left.

#include <cstdint>
#include <vector>

#include "platform/json/Record.h"
#include "platform/time/TimeSpan.h"

namespace game {

struct BuildingBoostData {
    int32_t coins = 0;
    int32_t minutes = 0;

    PLAT_RECORD(BuildingBoostData, F(coins), F(minutes))
};

class BuildingBoostConfig {
public:
    std::vector<BuildingBoostData> buildingBoostCost;

    // In price order, the price of the first entry whose minutes lie above the whole minutes
    // left; the last entry's price past every threshold; 0 for an empty list (finishing is free).
    int32_t GetStarsCostForTime(platform::TimeSpan duration) const;
};

}  // namespace game
