// The daily reward claim: the queued reward window and its settings, one claim at a time, the
// grant only when every chore is still done at completion, the lock released in every ending,
// including a queued claim dropped unrun, and the save that follows.

#include "tests/world_ui/activity_indicators/ActivityIndicatorsFixture.h"

#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "platform/base/StaticState.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"

namespace activity_indicators {
namespace {

using game::DailyTaskRewardButton;

// The tests drive a claim by hand: Claim puts it in the queue, RunQueue lets the queue open the
// window, and builders holds what was opened, so a test can complete or drop the window itself.
class DailyReward : public ActivityIndicatorsFixture {
protected:
    void SetUp() override {
        ActivityIndicatorsFixture::SetUp();
        SetDay(true, true, true);
        ClearRequests();
    }
    // Hands over the day's own DailyTasks object, so a chore that a test changes after the claim
    // is also changed for the claim that is still running.
    void Claim() { DailyTaskRewardButton::RecieveReward(*trackable->DailyTasks); }
    // Long enough for the queued action's checks.
    void RunQueue() { runtime.StepSeconds(3); }
};

TEST_F(DailyReward, AClaimQueuesOneRewardWindowAndASecondClaimWhileItIsPendingDoesNothing) {
    Claim();
    EXPECT_TRUE(DailyTaskRewardButton::IsLocked());
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(DailyTaskRewardButton::WaiterId));
    // Made before the queue has run, so the first claim is still only an entry under WaiterId. The
    // single builder below shows that the second one added nothing.
    Claim();
    RunQueue();
    ASSERT_EQ(builders.size(), 1u);
    const game::IRewardWindowBuilder& reward = *builders[0];
    EXPECT_TRUE(reward.opened());
    EXPECT_EQ(reward.token(), "gui/DailyTaskCompleted");
    EXPECT_EQ(reward.windowType(), game::WindowType::DailyTaskReward);
    ASSERT_EQ(reward.resources().elements.size(), 1u);
    EXPECT_EQ(reward.resources().elements[0].type, game::ResourceType::Souls);
    EXPECT_EQ(reward.resources().elements[0].value, 20.0);
    ASSERT_TRUE(reward.condition());
    // Still pending while the window is up.
    Claim();
    RunQueue();
    EXPECT_EQ(builders.size(), 1u);
}

TEST_F(DailyReward, TheRewardIsMarkedOnlyWhenEveryChoreIsStillDoneAndTheLockGoesEitherWay) {
    // Both passes share one fixture and the first ends with the reward marked, so each pass has to
    // set up the day, the event, the requests and the builders again.
    for (bool stillDone : {true, false}) {
        SCOPED_TRACE(stillDone ? "still done" : "undone meanwhile");
        SetDay(true, true, true);
        // Gives the event a known type, so that finding TaskCompleted again at the end of the
        // undone pass proves that no reward event was written.
        R().activities()->ReplaceDailyTaskEvent(game::DailyAction::TaskCompleted);
        ClearRequests();
        builders.clear();
        Claim();
        RunQueue();
        ASSERT_EQ(builders.size(), 1u);
        // Changed only once the window is open, so the check in the queue has already passed and
        // the one at completion has to decide.
        trackable->DailyTasks->Tasks[1].IsCompleted = stillDone;
        EXPECT_EQ(builders[0]->CanGrant(), stillDone);
        builders[0]->Complete();
        EXPECT_FALSE(DailyTaskRewardButton::IsLocked());
        EXPECT_EQ(trackable->DailyTasks->IsRewardRecieved, stillDone);
        EXPECT_EQ(R().activities()->dailyTaskEvent()->type,
                  stillDone ? game::DailyAction::RewardRecieved : game::DailyAction::TaskCompleted);
        const auto saves = Saves();
        // One save follows in both passes, also when nothing was granted.
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(static_cast<int>(saves[0].first), 592);
        EXPECT_FALSE(saves[0].second);
        builders.clear();
    }
}

TEST_F(DailyReward, AClaimThatNeverReachesItsWindowReleasesTheLock) {
    // Each `end` stops a claim that is queued but has no window yet.
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    for (const Case& c : std::vector<Case>{
             {"removed", [] { game::ActivitiesHelper::RemoveAction(DailyTaskRewardButton::WaiterId); }},
             {"reset", [] { game::ActivitiesHelper::ResetActivities(); }},
             {"no window", [this] {
                  R().gameUI()->rewardWindowBuilderFactory = nullptr;
                  RunQueue();
              }}}) {
        SCOPED_TRACE(c.name);
        // Kept because the last case sets the factory to null. It has to be back before the second
        // claim, which needs it to open a window.
        auto factory = R().gameUI()->rewardWindowBuilderFactory;
        Claim();
        // Without this the release check after `end` would also pass for a claim that never took
        // the lock.
        ASSERT_TRUE(DailyTaskRewardButton::IsLocked());
        c.end();
        EXPECT_FALSE(DailyTaskRewardButton::IsLocked());
        R().gameUI()->rewardWindowBuilderFactory = factory;
        // The next claim goes through.
        builders.clear();
        Claim();
        RunQueue();
        EXPECT_EQ(builders.size(), 1u);
        builders.clear();  // dropping the open window's builder ends that claim too
        EXPECT_FALSE(DailyTaskRewardButton::IsLocked());
    }
}

TEST_F(DailyReward, NothingIsClaimedWithTimedActivitiesOffOrWithoutTheConfiguration) {
    struct Case {
        const char* name;
        bool activitiesOff, config;
    };
    for (const Case& c : std::vector<Case>{{"activities off", true, true}, {"no configuration", false, false}}) {
        SCOPED_TRACE(c.name);
        game::ContextsFlags::set_NoActivities(c.activitiesOff);
        // Nothing in the loop puts the configuration back, so the case that clears it has to stay
        // last.
        if (!c.config) game::RemoteConfigs::Clear();
        Claim();
        EXPECT_FALSE(DailyTaskRewardButton::IsLocked());
        EXPECT_FALSE(game::ActivitiesHelper::IsQueued(DailyTaskRewardButton::WaiterId));
        // Switched back so that the second case is stopped by the missing configuration alone.
        game::ContextsFlags::set_NoActivities(false);
    }
}

TEST_F(DailyReward, TheQueuedWindowWaitsWhileAChoreIsUndone) {
    trackable->DailyTasks->Tasks[0].IsCompleted = false;
    Claim();
    RunQueue();
    EXPECT_TRUE(builders.empty());
    trackable->DailyTasks->Tasks[0].IsCompleted = true;
    // There is no second Claim here: the first one has outlasted three seconds of failed checks
    // and opens its window now.
    RunQueue();
    EXPECT_EQ(builders.size(), 1u);
}

TEST_F(DailyReward, AStartedDayWithoutChoresIsNotDoneSoNothingIsPaidOrMarked) {
    // With no tasks at all, a plain "none is undone" test would hold, so the empty list needs an
    // answer of its own.
    trackable->DailyTasks->Tasks.clear();
    R().activities()->ReplaceDailyTaskEvent(game::DailyAction::TaskCompleted);
    EXPECT_FALSE(DailyTaskRewardButton::IsAllTaskCompleted());
    Claim();
    RunQueue();
    EXPECT_TRUE(builders.empty());
    // Takes the claim out of the queue, so that the direct call below tests the check inside
    // OnRewardRecieved by itself.
    game::ActivitiesHelper::RemoveAction(DailyTaskRewardButton::WaiterId);
    DailyTaskRewardButton::OnRewardRecieved();
    EXPECT_FALSE(trackable->DailyTasks->IsRewardRecieved);
    EXPECT_EQ(R().activities()->dailyTaskEvent()->type, game::DailyAction::TaskCompleted);
}

}  // namespace
}  // namespace activity_indicators
