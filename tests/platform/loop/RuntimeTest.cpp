/*
 * Steps a Runtime by hand and checks its phase order, its fixed-step and wall clocks, and how it
 * takes in work from other threads. Services and IO sources are registered by pointer and called
 * back during Step, where they record what they see. Time moves by the configured frame delta
 * instead of real time, so the expected counts are exact. Only one Runtime may exist at a time, so
 * a test that needs several configurations builds them one after another.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/IoSource.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/time/WallClock.h"

namespace platform {
namespace {

// Appends its name and the phase number to a list it does not own, so several recorders sharing
// one list show their relative order.
struct Recorder : IFrameService {
    std::vector<std::string>* out;
    std::string name;
    Recorder(std::vector<std::string>* o, std::string n) : out(o), name(std::move(n)) {}
    void OnFramePhase(FramePhase phase) override { out->push_back(name + ":" + std::to_string(static_cast<int>(phase))); }
};

TEST(Runtime, PhasesRunInOrderAndServicesByOrderKey) {
    Runtime rt;
    std::vector<std::string> log;
    Recorder late(&log, "late"), early(&log, "early"), fixed(&log, "fixed"), eof(&log, "eof");
    // The higher key is added first, so registration order alone would give the wrong result; the
    // lower key has to run first.
    rt.AddFrameService(FramePhase::Update, &late, 500);
    rt.AddFrameService(FramePhase::Update, &early, 100);
    rt.AddFrameService(FramePhase::FixedStep, &fixed, 100);
    rt.AddFrameService(FramePhase::EndOfFrame, &eof, 100);
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed:4", "early:5", "late:5", "eof:8"}));
}

TEST(Runtime, FixedStepsPerFrameFollowAnExactIntegerClock) {
    struct Case {
        double frameDelta, fixedDelta, timeScale;
        int frames;
        int64_t expectedSteps;
    };
    // Steps are total scaled time over fixedDelta: ten frames of 0.05 s make 0.5 s, or 25 steps.
    // The capped case gives 49 and not 50 because three capped frames come to just under 1 s on
    // the integer clock.
    const Case cases[] = {
        {0.02, 0.02, 1.0, 50, 50},            // one step a frame
        {1.0 / 60.0, 0.02, 1.0, 60, 50},      // 60 fps: 5 steps per 6 frames
        {0.05, 0.02, 1.0, 10, 25},            // 2 or 3 steps a frame
        {0.5, 0.02, 1.0, 3, 49},              // delta capped at 1/3 s
        {0.02, 0.02, 0.5, 10, 5},             // half speed
        {0.02, 0.02, 0.0, 10, 0},             // paused
        {0.001, 0.02, 1.0, 100, 5},
    };
    for (const Case& c : cases) {
        RuntimeConfig cfg;
        cfg.frameDelta = c.frameDelta;
        cfg.fixedDelta = c.fixedDelta;
        cfg.timeScale = c.timeScale;
        // Built inside the loop so that it is destroyed before the next case creates its own.
        Runtime rt(cfg);
        rt.StepFrames(c.frames);
        EXPECT_EQ(rt.FixedStepCount(), c.expectedSteps) << c.frameDelta << " x" << c.timeScale;
    }
}

// With 0.05 s frames the first frame holds two fixed steps (0.02, 0.04) and the second holds three
// (0.06 to 0.1). Inside them Time reports the fixed clock and delta, while Update sees the frame's
// own values.
TEST(Runtime, TimeReadsFixedValuesInsideAFixedStep) {
    RuntimeConfig cfg;
    cfg.frameDelta = 0.05;
    Runtime rt(cfg);
    struct Probe : IFrameService {
        std::vector<float> dts, times;
        void OnFramePhase(FramePhase) override {
            dts.push_back(Time::deltaTime());
            times.push_back(Time::time());
        }
    } fixed, update;
    rt.AddFrameService(FramePhase::FixedStep, &fixed, 0);
    rt.AddFrameService(FramePhase::Update, &update, 0);
    rt.StepFrames(2);
    EXPECT_EQ(fixed.dts, (std::vector<float>{0.02f, 0.02f, 0.02f, 0.02f, 0.02f}));
    EXPECT_EQ(fixed.times, (std::vector<float>{0.02f, 0.04f, 0.06f, 0.08f, 0.1f}));
    EXPECT_EQ(update.dts, (std::vector<float>{0.05f, 0.05f}));
    EXPECT_EQ(update.times, (std::vector<float>{0.05f, 0.1f}));
}

TEST(Runtime, SecondsAsFixedFramesTruncatesInSinglePrecision) {
    struct Case {
        float seconds;
        int fps;
        float fixedDelta;
        int expected;
    };
    // The count is seconds times fps, cut to a whole number: 0.03 * 60 = 1.8 gives 1. The fixed
    // delta has no influence, and a zero or negative rate or a negative duration gives 0.
    const Case cases[] = {
        {0.0f, 60, 0.02f, 0},   {0.05f, 60, 0.02f, 3},  {0.25f, 60, 0.02f, 15}, {1.0f, 60, 0.02f, 60},
        {1.0f, 60, 0.01f, 60},  {0.03f, 60, 0.02f, 1},  {0.25f, 0, 0.02f, 0},   {0.25f, -1, 0.02f, 0},
        {-1.0f, 60, 0.02f, 0},
    };
    Runtime rt;
    for (const Case& c : cases) {
        rt.Config().targetFrameRate = c.fps;
        Time::set_fixedDeltaTime(c.fixedDelta);
        EXPECT_EQ(Time::SecondsAsFixedFrames(c.seconds), c.expected) << c.seconds << "s at " << c.fps;
    }
}

TEST(Runtime, SteppingHelpersNeverWaitForRealTime) {
    Runtime rt;
    const auto start = std::chrono::steady_clock::now();
    rt.StepSeconds(100.0);
    // 100 s at the default 0.02 s a frame.
    EXPECT_EQ(rt.FrameCount(), 5000);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 100.0f);
    int frames = 0;
    // The predicate turns true on its fourth call, within the limit of 10; the next call uses up
    // its 5 frames and reports false.
    EXPECT_TRUE(rt.RunUntil([&] { return ++frames > 3; }, 10));
    EXPECT_FALSE(rt.RunUntil([] { return false; }, 5));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Runtime, ServiceExceptionsAreLoggedAndTheFrameGoesOn) {
    Runtime rt;
    LogCapture log;
    struct Thrower : IFrameService {
        void OnFramePhase(FramePhase) override { throw InvalidOperationError("boom"); }
    } thrower;
    std::vector<std::string> seen;
    Recorder after(&seen, "after");
    // The thrower has the lower key and runs first, so the recorder's single entry shows that the
    // rest of the phase still ran.
    rt.AddFrameService(FramePhase::Update, &thrower, 0);
    rt.AddFrameService(FramePhase::Update, &after, 1);
    rt.Step();
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: boom"));
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Runtime, WallClockMovesByTheUnscaledDelta) {
    RuntimeConfig cfg;
    cfg.timeScale = 0.0;  // paused game time does not stop the wall clock
    Runtime rt(cfg);
    const DateTime start = WallClock::UtcNow();
    rt.StepFrames(150);
    // 150 frames of 0.02 s make 3 s, compared exactly, so the clock may not gather rounding error
    // from frame to frame.
    EXPECT_EQ((WallClock::UtcNow() - start).TotalSeconds(), 3.0);
}

TEST(Runtime, OnlyOneRuntimeAtATime) {
    Runtime rt;
    EXPECT_THROW(Runtime second, MisuseError);
}

// A transport whose worker finishes after a real delay and posts the result.
struct SlowSource : IIoSource {
    // Atomic because the worker thread clears it while the main thread reads it during Step.
    std::atomic<bool> busy{false};
    int polls = 0;
    void Poll() override { ++polls; }
    bool HasUnsettledWork() const override { return busy.load(); }
};

TEST(Runtime, IoPhaseWaitsForUnsettledWorkBeforeVirtualTimeMoves) {
    Runtime rt;
    SlowSource source;
    rt.AddIoSource(&source);
    std::vector<int> delivered;
    source.busy = true;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The post must come before busy is cleared. The other way round, Step could see the
        // source settled and move on before the result was queued.
        rt.PostToMainThread([&] { delivered.push_back(Time::frameCount()); });
        source.busy = false;
    });
    rt.Step();  // must wait for the worker, then deliver in this frame's first phase
    worker.join();
    // Frame 0, because posted work is delivered before the frame counter goes up for this step.
    ASSERT_EQ(delivered, std::vector<int>{0});
    EXPECT_EQ(source.polls, 1);
    // The source is declared after the runtime and so is destroyed first; it is taken out while
    // the runtime still holds its pointer.
    rt.RemoveIoSource(&source);
}

TEST(Runtime, IoSettlingIsBounded) {
    RuntimeConfig cfg;
    cfg.ioSettleTimeoutSeconds = 0.05;
    Runtime rt(cfg);
    SlowSource source;
    source.busy = true;  // never settles
    rt.AddIoSource(&source);
    const auto start = std::chrono::steady_clock::now();
    rt.Step();
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound sits a little under the 50 ms limit to allow for timer slack, and the upper
    // one is wide enough for a busy machine. The frame then completes although the source is still
    // busy.
    EXPECT_GE(took, std::chrono::milliseconds(45));
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(rt.FrameCount(), 1);
    rt.RemoveIoSource(&source);
}

TEST(Runtime, PostedWorkRunsInPostOrderAndFaultsAreLogged) {
    Runtime rt;
    LogCapture log;
    std::vector<int> order;
    rt.PostToMainThread([&] { order.push_back(1); });
    rt.PostToMainThread([] { throw IoError("lost"); });
    rt.PostToMainThread([&] { order.push_back(3); });
    // Posted work waits for this step. The second item throws, which is logged under the name
    // IOException, and the third still runs.
    rt.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains(LogType::Exception, "IOException: lost"));
}

}  // namespace
}  // namespace platform
