#pragma once
// Whether a scripted order may be offered now; a component on the orders assistant's object.

namespace game::orders {

class OrderData;

class IOrdersConditionChecker {
public:
    virtual ~IOrdersConditionChecker() = default;
    virtual bool IsOrderAvailable(const OrderData& order) = 0;
};

}  // namespace game::orders
