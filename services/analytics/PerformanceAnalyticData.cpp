/*
 * Packs frame-rate figures that the caller has already worked out into one event; nothing is
 * calculated or range-checked here.
 */
#include "services/analytics/PerformanceAnalyticData.h"

namespace game {

PerformanceAnalyticData::PerformanceAnalyticData(float averageFps, int32_t medianFps, int32_t spikes, bool board)
    : AnalyticData(AnalyticsEvents::scene_performance),
      _averageFps(averageFps),
      _medianFps(medianFps),
      _spikes(spikes),
      _board(board) {}

AnalyticParameters PerformanceAnalyticData::BaseToDictionary() const {
    AnalyticParameters parameters;
    parameters.Add(KeyAvgFps, platform::Boxed(_averageFps));
    parameters.Add(KeyMedianFps, platform::Boxed(_medianFps));
    parameters.Add(KeySpikes, platform::Boxed(_spikes));
    parameters.Add(KeyBoard, platform::Boxed(_board));
    return parameters;
}

void PerformanceAnalyticData::Send(float averageFps, int32_t medianFps, int32_t spikes, bool board) {
    // The static four-argument Send hides the base's version, so the base is named explicitly. The
    // temporary lives until the end of this statement, and false leaves out the flush.
    PerformanceAnalyticData(averageFps, medianFps, spikes, board).AnalyticData::Send(false);
}

}  // namespace game
