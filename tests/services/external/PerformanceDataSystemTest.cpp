// The frame-rate report: what counts as a drop, the lower median, the report's record and log
// line, and a report timed by play, not by loading, on the virtual clock.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/SharedContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "services/external/PerformanceDataSystem.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace {

using game::PerformanceDataSystem;

class PerformanceDataSystemTest : public ::testing::Test {
protected:
    // An inactive loading entity stands for play, the state in which samples are taken. Tests
    // switch it to active to imitate a loading screen.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        loading = contexts->shared()->SetLoading(nullptr);
        loading->set_isActive(false);
    }

    // Declared first, so it is built before the recorder and the contexts and destroyed after
    // them.
    platform::harness::TestRuntime runtime;
    analytics_test::AnalyticsRecorder recorder;
    platform::Ref<game::Contexts> contexts;
    game::SharedEntity* loading = nullptr;
};

TEST_F(PerformanceDataSystemTest, ADropIsASampleBelowSevenTenthsOfThePreviousOne) {
    struct Case {
        std::vector<float> samples;
        int spikes;
    };
    // The limit is strict. After 60 it lies at 42, so 41 is a drop while 45 and 42 are not. In 60,
    // 30, 60, 20 both falls count and the rise between them does not.
    const Case cases[] = {
        {{60, 60, 41}, 1},
        {{60, 60, 45}, 0},
        {{60, 42}, 0},  // exactly 0.7
        {{50, 35}, 0},  // exactly 0.7
        {{60, 30, 60, 20}, 2},
        {{0, 60, 0}, 1},  // a stalled sample is a drop and never divides a later one into one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.samples));
        // A new system per row, since a sample is compared with the one before it and must not
        // meet the previous row's last value.
        PerformanceDataSystem system;
        for (float fps : c.samples) system.AddSample(fps);
        EXPECT_EQ(system.Spikes(), c.spikes);
        EXPECT_EQ(system.Samples(), c.samples);
    }
}

TEST_F(PerformanceDataSystemTest, TheReportSendsTheMeanTheLowerMedianAndTheDropsAndLogsThem) {
    PerformanceDataSystem system;
    // The drops are 50 to 20, below 35, and 60 to 40, below 42. The sum 261 over 6 samples gives
    // the mean 43.5.
    for (float fps : {30.0f, 50.0f, 20.0f, 60.0f, 40.0f, 61.0f}) system.AddSample(fps);
    ASSERT_EQ(system.Spikes(), 2);
    // Opened just before the report, because the whole list of Log lines is compared and an
    // earlier line would break the match.
    platform::LogCapture logs;
    system.SendAnalytics();
    // Sorted 20 30 40 50 60 61: rank (6 - 1) / 2 = 2.
    EXPECT_FLOAT_EQ(system.MedianFPS(), 40.0f);
    EXPECT_FLOAT_EQ(system.AverageFPS(), 43.5f);
    const auto sent = recorder.Named("scene_performance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Keys(), (std::vector<std::string>{"avg_fps", "median_fps", "spikes", "board"}));
    EXPECT_EQ(sent[0].Get("median_fps"), "40");
    EXPECT_EQ(sent[0].Get("spikes"), "2");
    EXPECT_EQ(sent[0].Get("board"), "False");
    EXPECT_EQ(logs.Texts(platform::LogType::Log),
              std::vector<std::string>{
                  "Performance: \n average fps: 43.5,\n median fps: 40, \n spikes count: 2, \n is merge scene: False"});

    PerformanceDataSystem four;
    // Sorted 30 40 50 60: rank (4 - 1) / 2 = 1 in whole numbers, which picks 40 rather than the
    // average 45.
    for (float fps : {30.0f, 50.0f, 40.0f, 60.0f}) four.AddSample(fps);
    four.SendAnalytics();
    EXPECT_FLOAT_EQ(four.MedianFPS(), 40.0f) << "the lower of the two middle samples";
}

TEST_F(PerformanceDataSystemTest, LoadingPausesTheMinuteWithoutClearingIt) {
    loading->set_isActive(true);
    PerformanceDataSystem system;
    system.Initialize();
    runtime.StepSeconds(120);
    EXPECT_TRUE(system.Samples().empty());
    EXPECT_FLOAT_EQ(system.Timer(), 0.5f) << "the first wait counts once";

    loading->set_isActive(false);
    // At about two samples a second, half a minute of play gives close to 60, hence the bound of
    // 50 below.
    runtime.StepSeconds(30);
    loading->set_isActive(true);
    runtime.StepSeconds(1);  // the sample under way ends
    const size_t beforeLoad = system.Samples().size();
    EXPECT_GT(beforeLoad, 50u);
    runtime.StepSeconds(20);
    EXPECT_EQ(system.Samples().size(), beforeLoad) << "nothing sampled while loading";
    loading->set_isActive(false);
    EXPECT_TRUE(recorder.Named("scene_performance").empty());

    // The limit is 60 seconds at 50 frames each. The 30 seconds played before the load still
    // count, so the report is due well within it; a timeout shows in the size check below.
    runtime.RunUntil([&] { return !recorder.Named("scene_performance").empty(); }, 50 * 60);
    const auto sent = recorder.Named("scene_performance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("median_fps"), "50");
    EXPECT_EQ(sent[0].Get("spikes"), "0");
    EXPECT_TRUE(system.Samples().empty()) << "a report starts a new window";
    // The timer restarts at one wait of half a second, not at zero, just as after Initialize().
    EXPECT_FLOAT_EQ(system.Timer(), 0.5f);

    // The next report comes one minute of play later.
    runtime.StepSeconds(59);
    EXPECT_EQ(recorder.Named("scene_performance").size(), 1u);
    // Together with the 59 seconds before, this passes the full minute and brings the second
    // report.
    runtime.StepSeconds(2);
    EXPECT_EQ(recorder.Named("scene_performance").size(), 2u);

    // Torn down, it samples no more.
    system.TearDown();
    const size_t kept = system.Samples().size();
    runtime.StepSeconds(5);
    EXPECT_EQ(system.Samples().size(), kept);
}

TEST_F(PerformanceDataSystemTest, ADropInTheRealFrameRateIsCounted) {
    PerformanceDataSystem system;
    system.Initialize();
    runtime.StepSeconds(4);
    ASSERT_FALSE(system.Samples().empty());
    EXPECT_FLOAT_EQ(system.Samples().back(), 50.0f);
    // Frames of 0.04 seconds make 25 per second. That is below 0.7 * 50 = 35 and counts as a drop;
    // the samples after it are compared with 25 and add none.
    runtime.runtime().Config().frameDelta = 0.04;
    runtime.StepSeconds(2);
    EXPECT_FLOAT_EQ(system.Samples().back(), 25.0f);
    EXPECT_EQ(system.Spikes(), 1);
}

}  // namespace
