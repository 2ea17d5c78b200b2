/*
 * Chooses the portrait index for a new order and finds the sprite its card shows. The list of used
 * customer indexes is the shared state: drawing a customer and fetching a customer portrait both
 * add to it, and a removal gives one use back. Minion orders work on their own list and leave that
 * record untouched.
 */
#include "merge/orders/OrdersIcons.h"

#include <algorithm>

#include "board/engine/ConsequentRandom.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/generated/SharedContext.h"
#include "core/resources/ContextsResources.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Texture.h"

namespace game::orders {

int32_t OrdersIcons::GetRandomCustomer(OrderType orderType) {
    const int32_t minions = static_cast<int32_t>(_minionsIcons.size());
    const int32_t customers = static_cast<int32_t>(_customerIcons.size());
    // Minion indexes are not recorded as used, so several orders may show the same minion.
    if (orderType == OrderType::MetaInjureAction || orderType == OrderType::MetaBuilding)
        return ConsequentRandom::Range(0, minions);
    if (customers <= 0) return 0;
    // Gathering the unused indexes first lets a single draw land on a free customer. With four
    // customers and 0 and 2 in use the list is 1, 3, so a draw of 1 gives customer 3.
    std::vector<int32_t> free;
    for (int32_t i = 0; i < customers; ++i)
        if (std::find(_usedIcons.begin(), _usedIcons.end(), i) == _usedIcons.end()) free.push_back(i);
    // With every customer in use the draw covers them all, so one index can then be in the list
    // several times.
    const int32_t index = free.empty() ? platform::EngineRandom::Range(0, customers)
                                       : free[static_cast<size_t>(platform::EngineRandom::Range(
                                             0, static_cast<int32_t>(free.size())))];
    _usedIcons.push_back(index);
    return index;
}

int32_t OrdersIcons::GetMinionIconIndex(const std::string& name) const {
    for (size_t i = 0; i < _minionsIcons.size(); ++i)
        if (_minionsIcons[i].Name == name) return static_cast<int32_t>(i);
    return 0;
}

platform::Sprite* OrdersIcons::GetCustomerIcon(const OrderData& orderData) {
    const auto clamped = [&](size_t count) {
        // A negative index takes the first entry: of five portraits, -1 gives 0 and 7 gives 4.
        // Callers must rule out an empty list first, because std::clamp is undefined when its
        // upper bound is below its lower one.
        return static_cast<size_t>(std::clamp<int32_t>(orderData.Customer, 0, static_cast<int32_t>(count) - 1));
    };
    switch (orderData.OrderType) {
        case OrderType::MetaSimpleAction:
        case OrderType::MetaMagicAction:
        case OrderType::OneTimeSpawnerEvent: return _vexaIcon.get();
        case OrderType::MetaInjureAction:
        case OrderType::MetaBuilding:
            return _minionsIcons.empty() ? nullptr : _minionsIcons[clamped(_minionsIcons.size())].Sprite.get();
        case OrderType::OneTimeSpawnerEventHelp:
        case OrderType::OneTimeSpawnerEventHelpTutorial: return _traderIcon.get();
        case OrderType::DecorationState: {
            const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
            SharedContext* shared = contexts ? contexts->shared() : nullptr;
            if (!shared || !shared->hasTrackableConfig() || !shared->trackableConfig()->value) return nullptr;
            const auto& decoration = shared->trackableConfig()->value->DecorationOrder;
            return ContextsResources::GetResoureSprite(*contexts, Resource(ResourceType::DecorationObjectState,
                                                        decoration ? decoration->WorldObject : std::string(), 1));
        }
        default: {
            if (_customerIcons.empty()) return nullptr;
            const size_t index = clamped(_customerIcons.size());
            // Each call adds a use, even for an index already listed.
            _usedIcons.push_back(static_cast<int32_t>(index));
            return _customerIcons[index].get();
        }
    }
}

void OrdersIcons::Remove(int32_t index) {
    auto it = std::find(_usedIcons.begin(), _usedIcons.end(), index);
    // An unknown index is ignored, and only one use goes, so other orders with the same customer
    // keep theirs.
    if (it != _usedIcons.end()) _usedIcons.erase(it);
}

}  // namespace game::orders
