/*
 * Prices an instant finish by walking the entries from cheapest to dearest.
 */
#include "services/config/BuildingBoostConfig.h"

#include <algorithm>
#include <cmath>

namespace game {

int32_t BuildingBoostConfig::GetStarsCostForTime(platform::TimeSpan duration) const {
    // Sorting a copy leaves the configured list untouched.
    std::vector<BuildingBoostData> byPrice = buildingBoostCost;
    std::stable_sort(byPrice.begin(), byPrice.end(),
                     [](const BuildingBoostData& a, const BuildingBoostData& b) { return a.coins < b.coins; });
    const double minutes = std::trunc(duration.TotalMinutes());
    int32_t result = 0;
    for (const BuildingBoostData& entry : byPrice) {
        result = entry.coins;
        // With 10 coins/5 minutes and 25 coins/30 minutes, 4.9 minutes cost 10, while exactly 5
        // cost 25.
        if (minutes < entry.minutes) break;
    }
    return result;
}

}  // namespace game
