/*
 * Checks what a test can rely on from the harness: what a restart keeps, that a seed fixes the
 * random numbers, and that log messages are captured. Each test builds its own TestRuntime, and
 * the lifetime of that object bounds the folders and the engine state that the checks look at.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/time/WallClock.h"

namespace platform {
namespace {

struct Counter {
    int value = 0;
};

TEST(Harness, RestartKeepsFoldersAndTheClockAndForgetsEverythingElse) {
    harness::HarnessConfig cfg;
    cfg.clockStart = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    int starts = 0;
    // Runs once when the harness is built and once more in Restart, which makes the two starts
    // checked below.
    cfg.onStart = [&] { ++starts; };
    std::filesystem::path folder;
    {
        // The inner block ends the harness, so that the last check can look for its folder
        // afterwards through the path copied out here.
        harness::TestRuntime t(cfg);
        folder = t.dataPath();
        EXPECT_EQ(Application::persistentDataPath(), t.dataPath().string());
        std::ofstream(t.dataPath() / "save.json") << "{}";
        StaticState<Counter>::Get().value = 5;
        auto kept = GameObject::Create("kept");
        Object::DontDestroyOnLoad(kept);
        // Moves the clock away from clockStart. Otherwise a restart that set the clock back to
        // 12:00:00 would pass the check as well.
        t.StepSeconds(10);
        const DateTime before = WallClock::UtcNow();
        t.Restart();
        EXPECT_EQ(WallClock::UtcNow(), before);
        EXPECT_EQ(StaticState<Counter>::Get().value, 0);
        EXPECT_FALSE(GameObject::FindHard("kept"));
        EXPECT_FALSE(kept);
        EXPECT_TRUE(std::filesystem::exists(t.dataPath() / "save.json"));
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_EQ(starts, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "folders go with the harness";
}

TEST(Harness, TheSameSeedGivesTheSameRun) {
    auto draw = [](int32_t seed) {
        harness::HarnessConfig cfg;
        cfg.seed = seed;
        // Each call has a runtime of its own, so both runs with seed 7 begin at the start of the
        // same sequence.
        harness::TestRuntime t(cfg);
        std::vector<int32_t> v;
        for (int i = 0; i < 5; ++i) v.push_back(EngineRandom::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Harness, LogCaptureSeesTheRun) {
    harness::TestRuntime t;
    Debug::LogWarning("careful");
    EXPECT_TRUE(t.log().Contains(LogType::Warning, "careful"));
}

}  // namespace
}  // namespace platform
