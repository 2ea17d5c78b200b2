#pragma once
// A runtime for tests: temporary data and cache folders, frame and fixed deltas, the wall
// clock's start and zone, the random seed, log capture, input and stepping, and a simulated
// restart (a new runtime over the same folders, class-wide state forgotten).
//
//     harness::TestRuntime t;              // fresh folders, default deltas, seed 1
//     t.StepSeconds(1);
//     EXPECT_FALSE(t.log().Contains(LogType::Error, ""));

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeZoneRule.h"

namespace platform::harness {

struct HarnessConfig {
    RuntimeConfig runtime;
    int32_t seed = 1;                    // the engine's random stream and unseeded generators
    std::optional<DateTime> clockStart;  // the wall clock's start; its default otherwise
    std::optional<TimeZoneRule> zone;
    int32_t screenWidth = 1080, screenHeight = 1920;
    bool echoLog = false;                // copy log entries to stderr (manual runs)
    bool keepFolders = false;            // leave the temporary folders behind for inspection
    // Runs after every (re)start, before the first frame: register scenes, templates, fakes.
    std::function<void()> onStart;
};

class TestRuntime {
public:
    explicit TestRuntime(HarnessConfig config = {});
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    Runtime& runtime() { return *runtime_; }
    LogCapture& log() { return *log_; }
    const std::filesystem::path& dataPath() const noexcept { return data_; }
    const std::filesystem::path& cachePath() const noexcept { return cache_; }
    int32_t restarts() const noexcept { return restarts_; }

    void Step() { runtime_->Step(); }
    void StepFrames(int count) { runtime_->StepFrames(count); }
    void StepSeconds(double seconds) { runtime_->StepSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) { return runtime_->RunUntil(pred, maxFrames); }

    // Quits the runtime (quit hooks, then every object destroyed and class-wide state reset) and
    // starts a new one over the same folders. The wall clock goes on from where it was.
    void Restart();

private:
    void Start(std::optional<DateTime> clock);

    HarnessConfig config_;
    std::filesystem::path root_, data_, cache_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<LogCapture> log_;
    int32_t restarts_ = 0;
};

}  // namespace platform::harness
