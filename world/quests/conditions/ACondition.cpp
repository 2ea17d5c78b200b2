/*
 * Holds what the condition kinds share: cutting their part out of the condition text, and the path
 * from a watched change to the callback. A concrete constructor calls ParseData, which hands the
 * value text to SetValues; later TriggerOnFulfillment starts the watch, and the kind's own handler
 * ends it through Fulfilled.
 */
#include "world/quests/conditions/ACondition.h"

#include <exception>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace game::Meta::Quests {

void ACondition::TriggerOnFulfillment(platform::Delegate<void()> callback) {
    _fulfillmentTrigger = std::move(callback);
    TrackFulfillment();
}

void ACondition::ParseData(std::string_view data) {
    // Key and SetValues are virtual, so this works only once the concrete constructor's body runs,
    // not from the base constructor.
    const std::string_view key = Key();
    if (data.find(key) == std::string_view::npos) return;
    try {
        for (const std::string& part : platform::Strings::Split(data, ';')) {
            if (part.find(key) == std::string::npos) continue;
            const std::vector<std::string> pieces = platform::Strings::Split(part, ':');
            // "level:5" gives two pieces and passes on "5"; a bare "level" gives one, and the
            // throw ends in the log below.
            if (pieces.size() < 2)
                throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
            SetValues(pieces[1]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to parse " + _className + " data.\n" + e.Message());
    } catch (const std::exception& e) {
        platform::Debug::LogError("Failed to parse " + _className + " data.\n" + e.what());
    }
}

void ACondition::OnConditionFulfill() {
    platform::Debug::LogError("Condition fulfilled " + _className);
    if (_fulfillmentTrigger) _fulfillmentTrigger();
}

void ACondition::Fulfilled() {
    // Empty when no shared pointer holds it: then its owner keeps it alive.
    const std::shared_ptr<ACondition> keep = weak_from_this().lock();
    OnConditionFulfill();
    Dispose();
}

}  // namespace game::Meta::Quests
