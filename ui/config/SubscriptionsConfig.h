#pragma once
// The photo feed's subscribers: the designer asset with the completed-order thresholds (which the
// merge orders count subscribers by) and each subscriber's picture and texts, and the player's
// record of the rewards taken.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class AvatarsConfig;

// Kept as JSON text in the player's key-value store under Key.
struct SubscriptionsData {
    static constexpr std::string_view Key = "SubscriptionsData";
    // Player-data integer holding the subscribers counted so far.
    static constexpr std::string_view CounterKey = "SubscriptionsCount";

    // One per threshold, true once its reward was taken.
    std::vector<bool> GainedRewards;

    PLAT_RECORD(SubscriptionsData, F(GainedRewards))
};

namespace PhotoFeed {

// The designer asset of the photo feed's subscribers.
class SubscriptionsConfig {
public:
    std::vector<int32_t> _subscriptions;  // ascending
    platform::Ref<AvatarsConfig> SubscribersIcons;
    std::vector<std::string> _tokenNames;         // one per subscriber
    std::vector<std::string> _tokenDescriptions;  // one per subscriber

    // `name` and `description` are the localised texts of the subscriber's tokens and `key` its
    // name token without "characters/"; empty texts past the lists' ends.
    void GetTexts(int32_t id, std::string& key, std::string& name, std::string& description) const;
    // The number of leading thresholds `completedCount` has reached; 0 when none.
    int32_t GetSubscriptionsCount(int32_t completedCount) const;
};

}  // namespace PhotoFeed

}  // namespace game
