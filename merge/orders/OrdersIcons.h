#pragma once
// The customers' portraits of the orders: which customer a new order gets and which are in use.
// A least form holding the customers' count in place of their sprites.

#include <cstdint>
#include <string>
#include <vector>

#include "merge/orders/OrderData.h"

namespace game::orders {

class OrdersIcons {
public:
    // Designer data: how many customer portraits and minion portraits there are.
    int32_t CustomersCount = 1;
    int32_t MinionsCount = 1;
    // Designer data: the minion portraits' names, by index.
    std::vector<std::string> MinionNames;

    // The Customer index for a new order of that kind: a minion for injure and building orders
    // (from the logic random), else a customer not in use when there is one.
    int32_t GetRandomCustomer(OrderType orderType);
    // The first minion portrait of that name; 0 when none has it.
    int32_t GetMinionIconIndex(const std::string& name) const;
    void Add(int32_t index) { _usedIcons.push_back(index); }
    // Takes the first use of the index out.
    void Remove(int32_t index);
    const std::vector<int32_t>& UsedIcons() const { return _usedIcons; }

private:
    std::vector<int32_t> _usedIcons;
};

}  // namespace game::orders
