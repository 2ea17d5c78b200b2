#include "merge/orders/OrdersIcons.h"

#include <algorithm>

#include "board/engine/ConsequentRandom.h"
#include "platform/random/EngineRandom.h"

namespace game::orders {

int32_t OrdersIcons::GetRandomCustomer(OrderType orderType) {
    if (orderType == OrderType::MetaInjureAction || orderType == OrderType::MetaBuilding)
        return ConsequentRandom::Range(0, std::max(MinionsCount, 0));
    if (CustomersCount <= 0) return 0;
    std::vector<int32_t> free;
    for (int32_t i = 0; i < CustomersCount; ++i)
        if (std::find(_usedIcons.begin(), _usedIcons.end(), i) == _usedIcons.end()) free.push_back(i);
    const int32_t index = free.empty() ? platform::EngineRandom::Range(0, CustomersCount)
                                       : free[static_cast<size_t>(platform::EngineRandom::Range(
                                             0, static_cast<int32_t>(free.size())))];
    _usedIcons.push_back(index);
    return index;
}

int32_t OrdersIcons::GetMinionIconIndex(const std::string& name) const {
    for (size_t i = 0; i < MinionNames.size(); ++i)
        if (MinionNames[i] == name) return static_cast<int32_t>(i);
    return 0;
}

void OrdersIcons::Remove(int32_t index) {
    auto it = std::find(_usedIcons.begin(), _usedIcons.end(), index);
    if (it != _usedIcons.end()) _usedIcons.erase(it);
}

}  // namespace game::orders
