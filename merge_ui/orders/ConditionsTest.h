#pragma once
// The condition checker of the scripted orders, and a developer's bench for condition texts. An
// order without blockers is available; one with blockers is available while its quest, order
// and level conditions all hold. `Test` evaluates the behaviour's own text with the kinds it
// lists, logs the result and, when it does not hold yet, logs again once it does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "merge/orders/IOrdersConditionChecker.h"
#include "platform/scene/Component.h"

namespace game::Meta::Quests {
class ACondition;
class CompositeCondition;
}  // namespace game::Meta::Quests

namespace game::orders {

class ConditionsTest : public platform::Behaviour, public IOrdersConditionChecker {
public:
    enum class Condition : int32_t { QuestComplete = 0, OrderComplete = 1, PlayerLevel = 2 };

    ConditionsTest() = default;
    ConditionsTest(const ConditionsTest& o) : Behaviour(o), _data(o._data), _conditions(o._conditions) {}
    ~ConditionsTest() override;

    // Designer data: the condition text and the kinds read from it.
    std::string _data;
    std::vector<Condition> _conditions;

    bool IsOrderAvailable(const OrderData& order) override;
    void Test();
    static std::shared_ptr<Meta::Quests::ACondition> CreateCondition(Condition condition, const std::string& data);
    // Stops the composite under test and forgets it.
    void Dispose();
    // The composite under test; none before Test.
    Meta::Quests::CompositeCondition* Current() const noexcept { return _condition.get(); }

protected:
    void OnDestroy() override;

private:
    void OnConditionFulfilled();

    std::shared_ptr<Meta::Quests::CompositeCondition> _condition;
};

}  // namespace game::orders

