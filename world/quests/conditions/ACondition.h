#pragma once
// An unlock condition read from a condition text such as
// "quest_complete:a,b;order_complete:1,2;level:5": each kind takes the first ";" part that
// contains its key and reads what follows the ":". A condition can be asked whether it holds,
// and can watch the game until it becomes true: then it calls back once and stops watching.

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Event.h"

namespace game::Meta::Quests {

class ACondition : public std::enable_shared_from_this<ACondition> {
public:
    virtual ~ACondition() = default;
    ACondition(const ACondition&) = delete;
    ACondition& operator=(const ACondition&) = delete;

    virtual std::string_view Key() const = 0;
    virtual bool IsMet() = 0;
    // Stops watching and forgets what was watched; safe to call more than once.
    virtual void Dispose() = 0;

    bool IsTrue() { return IsMet(); }
    // Keeps the callback and starts watching.
    void TriggerOnFulfillment(platform::Delegate<void()> callback);
    // The class name, as the logs name it.
    const std::string& ClassName() const noexcept { return _className; }

protected:
    explicit ACondition(std::string className) : _className(std::move(className)) {}

    // Reads this kind's part of the whole text. A failure is logged and keeps what was read
    // before it. Concrete kinds call it from their constructors.
    void ParseData(std::string_view data);
    virtual void SetValues(const std::string& values) = 0;
    virtual void TrackFulfillment() = 0;
    // Logs the fulfilment and calls the kept callback.
    void OnConditionFulfill();
    // The watch saw the condition become true: call back, then stop watching. The condition is
    // kept alive meanwhile, since the callback may drop the last reference to it.
    void Fulfilled();

private:
    std::string _className;
    platform::Delegate<void()> _fulfillmentTrigger;
};

}  // namespace game::Meta::Quests
