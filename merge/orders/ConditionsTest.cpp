/*
 * Decides from the order's blocker text alone: an empty text lets the order be offered, and a
 * non-empty one logs a warning and holds it back.
 */
#include "merge/orders/ConditionsTest.h"

#include "merge/orders/OrderData.h"
#include "platform/log/Log.h"

namespace game::orders {

bool ConditionsTest::IsOrderAvailable(const OrderData& order) {
    if (order.BlockersData.empty()) return true;
    platform::Debug::LogWarning("Order conditions \"" + order.BlockersData +
                                "\" cannot be checked yet; the order is not offered.");
    return false;
}

}  // namespace game::orders
