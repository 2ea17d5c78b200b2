#pragma once
// The customers' portraits of the orders: which customer a new order gets, which are in use, and
// the portrait a card shows for an order.

#include <cstdint>
#include <string>
#include <vector>

#include "merge/orders/OrderData.h"
#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game::orders {

// A minion's portrait and name.
struct MinionsSpriteWrapper {
    platform::Ref<platform::Sprite> Sprite;
    std::string Name;
};

class OrdersIcons {
public:
    // Designer data, set in the scene: an order's Customer indexes the customer portraits for
    // customer orders and the minion portraits for minion orders.
    std::vector<platform::Ref<platform::Sprite>> _customerIcons;
    std::vector<MinionsSpriteWrapper> _minionsIcons;
    platform::Ref<platform::Sprite> _vexaIcon;
    platform::Ref<platform::Sprite> _traderIcon;

    // The Customer index for a new order of that kind: a minion for injure and building orders
    // (from the logic random), else a customer not in use when there is one.
    int32_t GetRandomCustomer(OrderType orderType);
    // The portrait for the order by its kind; none when the list it takes from is empty. A
    // customer portrait is marked in use; an index past the list's end takes its last entry.
    platform::Sprite* GetCustomerIcon(const OrderData& orderData);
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
