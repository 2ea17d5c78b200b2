/*
 * Keeps the threshold list in StaticState and counts how many thresholds a number has reached.
 */
#include "activities/SubscriptionsConfig.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct Table {
    std::vector<int32_t> thresholds;
};
}  // namespace

std::vector<int32_t>& SubscriptionsConfig::Thresholds() { return platform::StaticState<Table>::Get().thresholds; }

int32_t SubscriptionsConfig::GetSubscriptionsCount(int32_t completedCount) {
    int32_t count = 0;
    for (int32_t threshold : Thresholds()) {
        // Stopping here relies on the ascending order: with 5, 10, 20, a count of 12 gives 2.
        if (completedCount < threshold) break;
        ++count;
    }
    return count;
}

}  // namespace game
