#pragma once
// The tail every decoration purchase shares, from the decorations window or from the coins task:
// the price spent, the analytics event, the slot opened, the statistics and the save.

#include <cstdint>
#include <functional>
#include <string>

#include "core/data/Resource.h"

namespace game {

class Contexts;

struct DecorationPurchase {
    std::string objectId;
    int32_t state = 0;
    Resource price;
    // The "interior_action" analytics action naming where the purchase was made.
    std::string analyticsAction;
    // Whether the opened-decoration statistic carries the currency's name; the task view's
    // leaves both parameters empty.
    bool currencyInStatistic = false;
};

// Spends `purchase.price`, opens `slot` (the state's slot in the object's save data, checked by
// the caller) and records the purchase; `showState` runs once the slot is open and before the
// purchase action is created. The save is forced unless an important action holds it back.
void CompleteDecorationPurchase(Contexts& contexts, const DecorationPurchase& purchase, bool& slot,
                                const std::function<void()>& showState);

}  // namespace game
