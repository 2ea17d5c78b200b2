#include "merge/orders/OrderActionAnalyticData.h"

#include "platform/base/StaticState.h"

namespace game::orders {

namespace {
struct Sinks {
    platform::Delegate<void(const OrderActionAnalyticData&)> orderAction;
    platform::Delegate<void()> completeMergeTask;
};
Sinks& State() { return platform::StaticState<Sinks>::Get(); }
}  // namespace

void OrderActionAnalyticData::Send() const {
    if (State().orderAction) State().orderAction(*this);
}

platform::Delegate<void(const OrderActionAnalyticData&)>& OrderActionAnalyticData::Sink() { return State().orderAction; }

void GoodActionAnalytics::SendCompleteMergeTask() {
    if (State().completeMergeTask) State().completeMergeTask();
}

platform::Delegate<void()>& GoodActionAnalytics::CompleteMergeTaskSink() { return State().completeMergeTask; }

}  // namespace game::orders
