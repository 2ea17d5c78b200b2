/*
 * Reports one change of the social account link: the static Send wraps the action in a temporary
 * record and hands it to the base class without a flush.
 */
#include "services/analytics/FacebookConnectAnalyticData.h"

namespace game {

FacebookConnectAnalyticData::FacebookConnectAnalyticData(Action action)
    : AnalyticData(AnalyticsEvents::facebook_connect), _action(action) {}

AnalyticParameters FacebookConnectAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAction, platform::Boxed(platform::ToString(_action)));
    return parameters;
}

// The qualifier is needed because this static Send hides the base's Send(bool).
void FacebookConnectAnalyticData::Send(Action action) { FacebookConnectAnalyticData(action).AnalyticData::Send(false); }

}  // namespace game
