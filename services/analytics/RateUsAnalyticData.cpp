/*
 * Sends the "rate_us" event with a single fixed parameter and no flush, so the record needs no
 * fields of its own.
 */
#include "services/analytics/RateUsAnalyticData.h"

namespace game {

AnalyticParameters RateUsAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyShowReason, platform::Boxed("new_player"));
    return parameters;
}

void RateUsAnalyticData::Send() { RateUsAnalyticData().AnalyticData::Send(false); }

}  // namespace game
