/*
 * Runs the dialogue clock through scaled, paused and realtime frames in turn; the readings build
 * on one another, so the steps can't be reordered, and a restart ends the sequence at zero.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueTime.h"
#include "platform/harness/TestRuntime.h"
#include "platform/loop/Time.h"

namespace platform::dialogue {
namespace {

TEST(DialogueTimeTest, FollowsScaledTimeStandsStillWhilePausedAndKeepsItsReadingAcrossModes) {
    harness::TestRuntime t;
    EXPECT_EQ(DialogueTime::mode(), DialogueTime::TimeMode::Gameplay);
    Time::set_timeScale(0.5f);
    t.StepFrames(10);  // 0.2 s unscaled, 0.1 s scaled
    EXPECT_NEAR(DialogueTime::timeAsDouble(), 0.1, 1e-9);
    // One frame is 0.02 s, so at scale 0.5 it adds 0.01 s.
    EXPECT_NEAR(DialogueTime::deltaTime(), 0.01, 1e-6);

    DialogueTime::set_isPaused(true);
    t.StepFrames(10);
    EXPECT_NEAR(DialogueTime::timeAsDouble(), 0.1, 1e-9);
    EXPECT_EQ(DialogueTime::deltaTime(), 0.0f);
    DialogueTime::set_isPaused(false);
    t.StepFrames(10);
    EXPECT_NEAR(DialogueTime::timeAsDouble(), 0.2, 1e-9);

    // Realtime goes on from the same reading at unscaled speed.
    DialogueTime::set_mode(DialogueTime::TimeMode::Realtime);
    // Read before any step, so a jump made by the switch itself would show. The scale is still
    // 0.5, yet ten frames now add 0.2 s.
    EXPECT_NEAR(DialogueTime::timeAsDouble(), 0.2, 1e-9);
    t.StepFrames(10);
    EXPECT_NEAR(DialogueTime::timeAsDouble(), 0.4, 1e-9);
    EXPECT_NEAR(DialogueTime::deltaTime(), 0.02, 1e-6);

    // A new runtime starts a new clock.
    t.Restart();
    EXPECT_EQ(DialogueTime::mode(), DialogueTime::TimeMode::Gameplay);
    EXPECT_FALSE(DialogueTime::isPaused());
    EXPECT_EQ(DialogueTime::timeAsDouble(), 0.0);
}

}  // namespace
}  // namespace platform::dialogue
