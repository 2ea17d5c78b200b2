/*
 * Builds and sends the event for one step; the step is fixed at construction, the first-start flag
 * is read when the dictionary is built.
 */
#include "services/analytics/TechnicalAnalyticData.h"

#include "platform/prefs/Prefs.h"

namespace game {

TechnicalAnalyticData::TechnicalAnalyticData(Step step) : AnalyticData(AnalyticsEvents::technical), _step(step) {}

AnalyticParameters TechnicalAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyStepName, platform::Boxed(platform::ToString(_step)));
    parameters.Add(KeyFirstStart, platform::Boxed(IsFirstStart()));
    return parameters;
}

// Presence is tested first, so an absent key counts as a first start whatever GetInt would return.
bool TechnicalAnalyticData::IsFirstStart() {
    return !platform::PlayerPrefs::HasKey("first_launch") || platform::PlayerPrefs::GetInt("first_launch") == 1;
}

void TechnicalAnalyticData::Send(Step step) { TechnicalAnalyticData(step).AnalyticData::Send(false); }

}  // namespace game
