#pragma once
// The "technical" analytics event: one step of start-up or of a location's set-up reached, with
// whether this is the first start of the game on the device.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "services/analytics/AnalyticData.h"

namespace game {

class TechnicalAnalyticData final : public AnalyticData {
public:
    // Sent as the member's name.
    enum class Step : int32_t {
        Start = 1,
        LoadServerPlayerData = 2,
        ContentUpdate = 3,
        LoadMainScene = 4,
        LoadServerConfig = 5,
        SetupWorld = 6,
        SetupCharacters = 7,
        MainSceneReady = 8,
    };
    PLATFORM_NESTED_ENUM(Step, Start, LoadServerPlayerData, ContentUpdate, LoadMainScene, LoadServerConfig,
                         SetupWorld, SetupCharacters, MainSceneReady)

    static constexpr const char* KeyStepName = "step_name";
    static constexpr const char* KeyFirstStart = "first_start";

    explicit TechnicalAnalyticData(Step step);

    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::technical; }

    // True while the preference "first_launch" is absent or 1.
    static bool IsFirstStart();
    static void Send(Step step);

private:
    Step _step;
};

}  // namespace game
