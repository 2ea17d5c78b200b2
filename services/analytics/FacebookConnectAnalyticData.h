#pragma once
// The "facebook_connect" analytics event: the social account was linked, unlinked, or the login
// failed or was cancelled.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game {

class FacebookConnectAnalyticData final : public AnalyticData {
public:
    // Sent as the member's name.
    enum class Action : int32_t { disconnect = 0, connect = 1, error = 2 };
    PLATFORM_NESTED_ENUM(Action, disconnect, connect, error)

    static constexpr const char* KeyAction = "action";

    explicit FacebookConnectAnalyticData(Action action);

    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::facebook_connect; }

    static void Send(Action action);

private:
    Action _action;
};

}  // namespace game
