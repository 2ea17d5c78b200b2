#pragma once
// Marks on the merge board the items that the orders on screen want: each matching element
// carries one order-ready indication per order item that wants it. Follows the panel's shown
// orders and the board's removals, cover removals and grade changes.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class AMergeContent;
class ALiveContent;
class ASlotContent;
enum class MergeExitReason : int32_t;
}  // namespace game

namespace game::orders {

class OrderData;

class OrdersSlotHighlight {
public:
    OrdersSlotHighlight() = default;
    ~OrdersSlotHighlight();
    OrdersSlotHighlight(const OrdersSlotHighlight&) = delete;
    OrdersSlotHighlight& operator=(const OrdersSlotHighlight&) = delete;

    // Subscribes to the board hub; the subscriptions end when the board session stops.
    OrdersSlotHighlight* Initialize();
    // Re-marks the board for exactly these orders.
    void UpdateOrders(const std::vector<platform::Ref<OrderData>>& actualOrders);
    void AddOrder(const platform::Ref<OrderData>& order);
    void RemoveOrder(const platform::Ref<OrderData>& order);
    // Re-evaluates one element against the marked orders.
    void AddHighlightFor(AMergeContent* mergeContent);

    void OnRemove(ALiveContent* content);
    void LayerChangedHandler(ASlotContent* content);
    void Destroy(MergeExitReason reason);

    const std::vector<platform::Ref<OrderData>>& ActiveOrders() const { return _activeOrders; }
    bool IsMarked(int32_t instanceId) const { return _highlights.count(instanceId) != 0; }

private:
    void Unsubscribe();

    std::vector<platform::Ref<OrderData>> _activeOrders;
    std::unordered_map<int32_t, platform::Handle<AMergeContent>> _highlights;
    bool _subscribed = false;
    platform::Delegate<void(ALiveContent*)> _onRemove = [this](ALiveContent* c) { OnRemove(c); };
    platform::Delegate<void(ASlotContent*)> _onLayerChanged = [this](ASlotContent* c) { LayerChangedHandler(c); };
    platform::Delegate<void(MergeExitReason)> _onSessionStop = [this](MergeExitReason r) { Destroy(r); };
};

}  // namespace game::orders
