/*
 * Turns an order record into analytics parameters and raises the completed-task event through a
 * delegate kept in shared static state. The accessor returns that delegate by reference, so
 * whoever assigns it decides where later events go.
 */
#include "merge/orders/OrderActionAnalyticData.h"

#include "platform/base/StaticState.h"

namespace game::orders {

namespace {
struct Sinks {
    platform::Delegate<void()> completeMergeTask;
};
Sinks& State() { return platform::StaticState<Sinks>::Get(); }
}  // namespace

AnalyticParameters OrderActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    // The action goes out as its enumerator's name, so renaming an enumerator changes the reported
    // value.
    parameters.Add(KeyAction, platform::EnumInfo<OrderAction>::ToString(action));
    parameters.Add(KeyType, type);
    parameters.Add(KeyComplexity, difficult);
    parameters.Add(KeyRewardId, rewards);
    parameters.Add(KeyName, items);
    parameters.Add(KeyGold, gold);
    return parameters;
}

void GoodActionAnalytics::SendCompleteMergeTask() {
    if (State().completeMergeTask) State().completeMergeTask();
}

platform::Delegate<void()>& GoodActionAnalytics::CompleteMergeTaskSink() { return State().completeMergeTask; }

}  // namespace game::orders
