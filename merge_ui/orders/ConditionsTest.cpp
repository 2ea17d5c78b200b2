/*
 * Answers whether an order's blockers are met, and lets a developer try a condition text by hand.
 * Both paths build conditions from one shared text and join them in a composite. The order check
 * evaluates its composite once and drops it, while Test keeps its own until Dispose or
 * destruction.
 */
#include "merge_ui/orders/ConditionsTest.h"

#include "merge/orders/OrderData.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "world/quests/conditions/CompositeCondition.h"
#include "world/quests/conditions/OrderCompleteCondition.h"
#include "world/quests/conditions/PlayerLevelCondition.h"
#include "world/quests/conditions/QuestCompleteCondition.h"

namespace game::orders {

namespace Q = Meta::Quests;

ConditionsTest::~ConditionsTest() = default;

bool ConditionsTest::IsOrderAvailable(const OrderData& order) {
    if (order.BlockersData.empty()) return true;
    const std::string& text = order.BlockersData;
    Q::CompositeCondition blockers({std::make_shared<Q::QuestCompleteCondition>(text),
                                    std::make_shared<Q::OrderCompleteCondition>(text),
                                    std::make_shared<Q::PlayerLevelCondition>(text)});
    return blockers.IsTrue();
}

std::shared_ptr<Q::ACondition> ConditionsTest::CreateCondition(Condition condition, const std::string& data) {
    switch (condition) {
        case Condition::QuestComplete: return std::make_shared<Q::QuestCompleteCondition>(data);
        case Condition::OrderComplete: return std::make_shared<Q::OrderCompleteCondition>(data);
        case Condition::PlayerLevel: return std::make_shared<Q::PlayerLevelCondition>(data);
    }
    // A value outside the enum gives null, which Test leaves out of the composite.
    return nullptr;
}

void ConditionsTest::Test() {
    // Stops the composite of an earlier run, so only the newest one can report.
    Dispose();
    std::vector<std::shared_ptr<Q::ACondition>> conditions;
    for (Condition kind : _conditions)
        if (std::shared_ptr<Q::ACondition> condition = CreateCondition(kind, _data)) conditions.push_back(condition);
    _condition = std::make_shared<Q::CompositeCondition>(std::move(conditions));
    const bool result = _condition->IsTrue();
    platform::Debug::Log(platform::Format("Condition Test result: {0}", result));
    // Tracking starts only for a result that is false now; a true one has been logged already.
    if (!result) _condition->TrackFulfillment(platform::Bind(this, &ConditionsTest::OnConditionFulfilled));
}

void ConditionsTest::OnConditionFulfilled() { platform::Debug::LogError("Condition met!"); }

void ConditionsTest::Dispose() {
    if (!_condition) return;
    // Disposed before the pointer is dropped. A second call finds none and returns, so OnDestroy
    // may follow a manual Dispose.
    _condition->Dispose();
    _condition.reset();
}

void ConditionsTest::OnDestroy() { Dispose(); }

}  // namespace game::orders
