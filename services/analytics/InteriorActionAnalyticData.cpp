/*
 * Reports a decoration action and its state index: the static Send copies both into a temporary
 * record, and BaseToDictionary boxes them unchanged.
 */
#include "services/analytics/InteriorActionAnalyticData.h"

#include <utility>

namespace game {

InteriorActionAnalyticData::InteriorActionAnalyticData(std::string action, int32_t element)
    : AnalyticData(AnalyticsEvents::interior_action), _action(std::move(action)), _element(element) {}

AnalyticParameters InteriorActionAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAction, platform::Boxed(_action));
    parameters.Add(KeyElement, platform::Boxed(_element));
    return parameters;
}

void InteriorActionAnalyticData::Send(const std::string& action, int32_t element) {
    // Naming the base is required, since the two-argument static Send hides the base's one; false
    // means no flush.
    InteriorActionAnalyticData(action, element).AnalyticData::Send(false);
}

}  // namespace game
