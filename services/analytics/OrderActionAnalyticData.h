#pragma once
// The analytics record of an order event.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game::orders {

enum class OrderAction : int32_t { Complete = 0, Recieved = 1, MoveToMeta = 2 };
PLATFORM_ENUM(OrderAction, Complete, Recieved, MoveToMeta)

class OrderActionAnalyticData : public AnalyticData {
public:
    static constexpr const char* KeyAction = "action";
    static constexpr const char* KeyType = "type";
    static constexpr const char* KeyComplexity = "complexity";
    static constexpr const char* KeyRewardId = "reward_id";
    static constexpr const char* KeyName = "name";
    static constexpr const char* KeyGold = "gold";

    OrderActionAnalyticData() : AnalyticData(AnalyticsEvents::order_action) {}

    OrderAction action = OrderAction::Complete;
    std::string type;       // the order kind's name
    std::string difficult;  // the difficulty class's name
    std::string rewards;    // reward ids joined with "/"
    std::string items;      // item ids joined with "/"
    int32_t gold = 0;

    // "action", "type", "complexity", "reward_id", "name", "gold", in this order.
    AnalyticParameters BaseToDictionary() const override;
};

}  // namespace game::orders
