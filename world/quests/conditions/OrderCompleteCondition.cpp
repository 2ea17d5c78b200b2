/*
 * Decides whether the listed board orders are done by asking the shared OrdersAssistant, and
 * repeats the question whenever that assistant reports a data change. The subscription is global
 * to the project, so _tracking pairs each subscribe with one unsubscribe.
 */
#include "world/quests/conditions/OrderCompleteCondition.h"

#include "board/engine/Project.h"
#include "merge/orders/OrdersAssistant.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace game::Meta::Quests {

OrderCompleteCondition::OrderCompleteCondition(std::string_view data) : ACondition("OrderCompleteCondition") {
    ParseData(data);
}

OrderCompleteCondition::~OrderCompleteCondition() { Dispose(); }

void OrderCompleteCondition::SetValues(const std::string& valuesText) {
    for (const std::string& entry : platform::Strings::Split(valuesText, ',')) {
        int32_t number = 0;
        // "1,x,2" gives 1 and 2. If nothing reads, the list stays empty and the condition counts
        // as met.
        if (platform::TryParseInt32(entry, number)) values.push_back(number);
    }
}

bool OrderCompleteCondition::IsMet() {
    if (values.empty()) return true;
    const orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    if (!assistant) return false;
    for (int32_t number : values)
        if (!assistant->IsOrderCompleted(number)) return false;
    return true;
}

void OrderCompleteCondition::TrackFulfillment() {
    // A second call while watching must not subscribe again, or one Dispose would leave a handler
    // behind.
    if (_tracking) return;
    _tracking = true;
    Project::DataChanged() += platform::Bind(this, &OrderCompleteCondition::OnDataChanged);
}

void OrderCompleteCondition::OnDataChanged(AObject* sender) {
    // Other objects raise this event too; a null sender also fails the cast and is ignored.
    if (!dynamic_cast<orders::OrdersAssistant*>(sender)) return;
    if (IsMet()) Fulfilled();
}

void OrderCompleteCondition::Dispose() {
    if (!_tracking) return;
    _tracking = false;
    Project::DataChanged() -= platform::Bind(this, &OrderCompleteCondition::OnDataChanged);
}

}  // namespace game::Meta::Quests
