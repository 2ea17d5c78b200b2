#pragma once
// The photo feed's subscriber thresholds: how many subscribers a count of completed orders
// brings. A least form holding the designer's list until the photo feed comes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

struct SubscriptionsData {
    // Player-data integer holding the subscribers counted so far.
    static constexpr std::string_view CounterKey = "SubscriptionsCount";
};

namespace SubscriptionsConfig {

// Designer data: completed-order thresholds, ascending.
std::vector<int32_t>& Thresholds();
// The number of leading thresholds `completedCount` has reached; 0 when none.
int32_t GetSubscriptionsCount(int32_t completedCount);

}  // namespace SubscriptionsConfig

}  // namespace game
