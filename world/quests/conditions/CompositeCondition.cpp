#include "world/quests/conditions/CompositeCondition.h"

#include "platform/log/Log.h"
#include "world/quests/conditions/ACondition.h"

namespace game::Meta::Quests {

CompositeCondition::CompositeCondition(std::vector<std::shared_ptr<ACondition>> conditions)
    : _conditions(std::move(conditions)) {}

CompositeCondition::~CompositeCondition() { Dispose(); }

bool CompositeCondition::IsTrue() {
    for (const std::shared_ptr<ACondition>& condition : _conditions)
        if (condition && !condition->IsMet()) return false;
    return true;
}

void CompositeCondition::TrackFulfillment(platform::Delegate<void()> callback) {
    platform::Debug::LogError("Start tracking condition fulfillment");
    _fulfillCallback = std::move(callback);
    // A copy: a part fulfilled while the others are armed may dispose the list.
    const std::vector<std::shared_ptr<ACondition>> conditions = _conditions;
    for (const std::shared_ptr<ACondition>& condition : conditions)
        if (condition && !condition->IsMet())
            condition->TriggerOnFulfillment(platform::Bind(this, &CompositeCondition::OnFulfillment));
}

void CompositeCondition::OnFulfillment() {
    if (!IsTrue() || !_fulfillCallback) return;
    // Taken first, so a part that fires again while the callback runs cannot call it twice.
    platform::Delegate<void()> callback = std::move(_fulfillCallback);
    _fulfillCallback = {};
    callback();
    Dispose();
}

void CompositeCondition::Dispose() {
    std::vector<std::shared_ptr<ACondition>> conditions;
    conditions.swap(_conditions);
    for (const std::shared_ptr<ACondition>& condition : conditions)
        if (condition) condition->Dispose();
    _fulfillCallback = {};
}

}  // namespace game::Meta::Quests
