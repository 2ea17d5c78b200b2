/*
 * Measures frames per second in a routine on the shared host and turns each window of samples into
 * one analytics report. Calculate waits out loading, counts the frames of one interval and passes
 * the rate to AddSample, which calls SendAnalytics and Reset when the window is full. TearDown
 * stops the routine and is also run by the destructor.
 */
#include "services/external/PerformanceDataSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/text/Format.h"
#include "services/analytics/PerformanceAnalyticData.h"

namespace game {

namespace {

constexpr float FirstWait = 2.0f;
constexpr float LoadingWait = 2.0f;
// About two minutes of samples, the most one window holds.
constexpr size_t WindowSamples = 120;

bool IsLoading() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return !contexts || ContextsFlags::IsLoading(*contexts);
}

}  // namespace

PerformanceDataSystem::~PerformanceDataSystem() {
    // The routine reads this system: it must not outlive it.
    TearDown();
}

void PerformanceDataSystem::Initialize() {
    _fpsData.reserve(WindowSamples);
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _calculator = host->StartCoroutine(Calculate());
}

void PerformanceDataSystem::TearDown() {
    if (_calculator)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_calculator);
    _calculator = {};
}

void PerformanceDataSystem::Reset() {
    _timer = 0;
    _fpsData.clear();
    _spikes = 0;
}

void PerformanceDataSystem::SendAnalytics() {
    if (_fpsData.empty()) return;
    _averageFPS = std::accumulate(_fpsData.begin(), _fpsData.end(), 0.0f) / static_cast<float>(_fpsData.size());
    // The lower median.
    const auto median = _fpsData.begin() + static_cast<std::ptrdiff_t>((_fpsData.size() - 1) / 2);
    // Reorders the samples in place. AddSample can afford that because it clears them straight
    // afterwards.
    std::nth_element(_fpsData.begin(), median, _fpsData.end());
    _medianFPS = *median;
    const bool board = SceneNames::IsCoreScene();
    const auto medianInt = static_cast<int32_t>(_medianFPS);
    PerformanceAnalyticData::Send(_averageFPS, medianInt, _spikes, board);
    platform::Debug::Log(platform::Format(
        "Performance: \n average fps: {0},\n median fps: {1}, \n spikes count: {2}, \n is merge scene: {3}",
        _averageFPS, medianInt, _spikes, board));
}

void PerformanceDataSystem::AddSample(float fps) {
    // After 60 fps, 40 gives 0.67 and counts as a drop, while 45 gives 0.75 and does not. The
    // first sample of a window has no predecessor. After a 0 the quotient is infinite or NaN, and
    // neither compares as below the ratio.
    if (!_fpsData.empty() && fps / _fpsData.back() < SpikeRatio) ++_spikes;
    _fpsData.push_back(fps);
    if (_timer >= TimeToObserve) {
        SendAnalytics();
        Reset();
    }
    // Runs after Reset too, so each window starts at 0.5, as Calculate arranges for the first. The
    // 120th sample then sees 60 and triggers the report.
    _timer += Frequency;
}

platform::Routine PerformanceDataSystem::Calculate() {
    co_yield platform::WaitForSeconds{FirstWait};
    _timer += Frequency;
    while (true) {
        while (IsLoading()) co_yield platform::WaitForSeconds{LoadingWait};
        const int32_t startFrame = platform::Time::frameCount();
        const float startTime = platform::Time::realtimeSinceStartup();
        co_yield platform::WaitForSeconds{Frequency};
        const float seconds = platform::Time::realtimeSinceStartup() - startTime;
        // Guards the division; the loop still yields on its next pass.
        if (seconds <= 0) continue;
        // Halves go to the even neighbour.
        const float fps = std::nearbyint(static_cast<float>(platform::Time::frameCount() - startFrame) / seconds);
        AddSample(fps);
    }
}

}  // namespace game
