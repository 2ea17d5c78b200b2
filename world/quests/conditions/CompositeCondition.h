#pragma once
// All of its conditions at once. Tracking watches the parts that do not hold yet and calls back
// once, when the last of them is fulfilled; then every part is disposed.

#include <memory>
#include <vector>

#include "platform/base/Event.h"

namespace game::Meta::Quests {

class ACondition;

class CompositeCondition {
public:
    explicit CompositeCondition(std::vector<std::shared_ptr<ACondition>> conditions);
    ~CompositeCondition();
    CompositeCondition(const CompositeCondition&) = delete;
    CompositeCondition& operator=(const CompositeCondition&) = delete;

    // True for no conditions.
    bool IsTrue();
    void TrackFulfillment(platform::Delegate<void()> callback);
    void Dispose();

    const std::vector<std::shared_ptr<ACondition>>& Conditions() const noexcept { return _conditions; }

private:
    void OnFulfillment();

    std::vector<std::shared_ptr<ACondition>> _conditions;
    platform::Delegate<void()> _fulfillCallback;
};

}  // namespace game::Meta::Quests
