#pragma once
// The analytics record of an order event, and the good-action event of a completed scripted
// order. A least form: records go to a sink that may be none; nothing goes to a network.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"

namespace game::orders {

enum class OrderAction : int32_t { Complete = 0, Recieved = 1, MoveToMeta = 2 };
PLATFORM_ENUM(OrderAction, Complete, Recieved, MoveToMeta)

class OrderActionAnalyticData {
public:
    OrderAction action = OrderAction::Complete;
    std::string type;       // the order kind's name
    std::string difficult;  // the difficulty class's name
    std::string rewards;    // reward ids joined with "/"
    std::string items;      // item ids joined with "/"
    int32_t gold = 0;

    // Hands the record to the sink, when there is one.
    void Send() const;

    // Where records go; none drops them.
    static platform::Delegate<void(const OrderActionAnalyticData&)>& Sink();
};

namespace GoodActionAnalytics {
// A scripted order was completed; the sink may be none.
void SendCompleteMergeTask();
platform::Delegate<void()>& CompleteMergeTaskSink();
}  // namespace GoodActionAnalytics

}  // namespace game::orders
