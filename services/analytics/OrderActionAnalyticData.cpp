/*
 * Copies an order record's public fields into event parameters; whoever fills the record must do
 * so first, as untouched fields go out as Complete, empty text or 0.
 */
#include "services/analytics/OrderActionAnalyticData.h"

namespace game::orders {

AnalyticParameters OrderActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAction, platform::EnumInfo<OrderAction>::ToString(action));
    parameters.Add(KeyType, type);
    parameters.Add(KeyComplexity, difficult);
    parameters.Add(KeyRewardId, rewards);
    parameters.Add(KeyName, items);
    parameters.Add(KeyGold, gold);
    return parameters;
}

}  // namespace game::orders
