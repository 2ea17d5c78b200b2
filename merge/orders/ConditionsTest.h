#pragma once
// The condition checker of the scripted orders. A least form until quests exist: an order
// without blockers is available; one with blockers is not (logged), since its quest, order and
// level conditions cannot be read yet.

#include "merge/orders/IOrdersConditionChecker.h"
#include "platform/scene/Component.h"

namespace game::orders {

class ConditionsTest : public platform::Behaviour, public IOrdersConditionChecker {
public:
    bool IsOrderAvailable(const OrderData& order) override;
};

}  // namespace game::orders
