#include "merge/orders/AdditionalReward.h"

#include "merge/orders/OrderData.h"

namespace game::orders {

void AdditionalReward::AddTo(OrderData& order) { (void)order; }

}  // namespace game::orders
