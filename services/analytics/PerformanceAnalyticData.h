#pragma once
// The "scene_performance" analytics event: a minute of frame-rate samples summed up.

#include <cstdint>

#include "services/analytics/AnalyticData.h"

namespace game {

class PerformanceAnalyticData final : public AnalyticData {
public:
    static constexpr const char* KeyAvgFps = "avg_fps";
    static constexpr const char* KeyMedianFps = "median_fps";
    static constexpr const char* KeySpikes = "spikes";
    static constexpr const char* KeyBoard = "board";

    PerformanceAnalyticData(float averageFps, int32_t medianFps, int32_t spikes, bool board);

    // "avg_fps" (float), "median_fps" (int), "spikes" (int), "board" (bool).
    AnalyticParameters BaseToDictionary() const override;
    AnalyticsEvents Event() const override { return AnalyticsEvents::scene_performance; }

    static void Send(float averageFps, int32_t medianFps, int32_t spikes, bool board);

private:
    float _averageFps;
    int32_t _medianFps;
    int32_t _spikes;
    bool _board;
};

}  // namespace game
