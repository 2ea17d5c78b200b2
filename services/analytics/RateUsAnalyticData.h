#pragma once
// The "rate_us" analytics event: the store review was shown.

#include "services/analytics/AnalyticData.h"

namespace game {

class RateUsAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyShowReason = "show_reason";

    RateUsAnalyticData() : AnalyticData(AnalyticsEvents::rate_us) {}

    // "show_reason": "new_player".
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::rate_us; }

    static void Send();
};

}  // namespace game
