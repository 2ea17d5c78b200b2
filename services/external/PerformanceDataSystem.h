#pragma once
// Samples the frame rate twice a second on the shared routine host and reports average, median
// and drops once a minute of play to analytics. Loading pauses the count without clearing it.

#include <cstdint>
#include <vector>

#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"

namespace game {

class PerformanceDataSystem final : public platform::ecs::IInitializeSystem, public platform::ecs::ITearDownSystem {
public:
    // The report window, in seconds counted by half-second samples.
    static constexpr int16_t TimeToObserve = 60;
    // Seconds between the start and the end of one sample.
    static constexpr float Frequency = 0.5f;
    // A sample below this share of the previous one is a drop.
    static constexpr float SpikeRatio = 0.7f;

    PerformanceDataSystem() = default;
    ~PerformanceDataSystem() override;

    void Initialize() override;
    void TearDown() override;

    void Reset();
    // Sends "scene_performance" over the current window and logs it.
    void SendAnalytics();
    // One sample's bookkeeping: the drop check, the report when the window is full, the time.
    void AddSample(float fps);

    float Timer() const noexcept { return _timer; }
    int32_t Spikes() const noexcept { return _spikes; }
    float AverageFPS() const noexcept { return _averageFPS; }
    float MedianFPS() const noexcept { return _medianFPS; }
    const std::vector<float>& Samples() const noexcept { return _fpsData; }

private:
    platform::Routine Calculate();

    platform::Coroutine _calculator;
    float _timer = 0;
    int32_t _spikes = 0;
    float _averageFPS = 0;
    float _medianFPS = 0;
    std::vector<float> _fpsData;
};

}  // namespace game
