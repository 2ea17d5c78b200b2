#pragma once
// The "new_level" analytics event: the level just reached and the rewards of the row left.

#include <cstdint>
#include <string>

#include "core/data/Resource.h"
#include "services/analytics/AnalyticData.h"

namespace game {

class NewLevelAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyNewLevel = "new_level";
    static constexpr const char* KeyRewardId = "reward_id";

    NewLevelAnalyticData(int32_t level, const ResourceList& rewards);

    // "new_level" as text, then "reward_id".
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::new_level; }

    // Each reward as its type's name, its id and "_" and its value ("Coin_100",
    // "MergeElementWood1_1"), joined with "/".
    static std::string RewardsText(const ResourceList& rewards);

private:
    int32_t _level;
    std::string _rewards;
};

}  // namespace game
