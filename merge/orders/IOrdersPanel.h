#pragma once
// What the orders assistant asks of the orders panel, and the panel's three player events; the
// screen's orders panel implements it.

#include "core/data/ResourceCollectTarget.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"

namespace game::orders {

class OrderData;

class IOrdersPanel {
public:
    using OrderEvent = platform::Event<const platform::Ref<OrderData>&>;

    virtual ~IOrdersPanel() = default;

    // Raised when the player hands an order in, a timed order runs out, or an order is cancelled.
    OrderEvent OrderCompleted;
    OrderEvent OrderTerminated;
    OrderEvent OrderCanceled;

    // Shows or hides the panel's scene object.
    virtual void SetPanelActive(bool active) = 0;
    // Shows the order on a free card now, or queues it (appear time ahead, a tutorial step, no card).
    virtual void AddOrder(const platform::Ref<OrderData>& order) = 0;
    virtual void RemoveOrder(const platform::Ref<OrderData>& order) = 0;
    virtual void ChangeOrderForTutorial(const platform::Ref<OrderData>& order) = 0;
    // Refreshes every card.
    virtual void UpdateVisual() = 0;
    virtual void UpdateSorting() = 0;
    // Where an order's item rewards start their flight, and where its resource rewards fly to.
    virtual platform::Vector3 GetAdditionalRewardPosition(const OrderData& order) = 0;
    virtual ResourceCollectTarget GetAdditionalRewardTarget(const OrderData& order) = 0;
    // Makes the board marks of the shown orders when the board's level starts.
    virtual void InitializeSlotHighlight() {}
};

}  // namespace game::orders
