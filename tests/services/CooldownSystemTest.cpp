// The cooldown system over the player data, driven by frames and jumps of the wall clock: one
// subscription per running cooldown, completion at most about a second after the end, freezing,
// and cooldowns that go away before they end.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/helpers/TimeHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "services/player/CooldownSystem.h"

namespace {

using game::Cooldown;
using game::CooldownSystem;
using game::PlayerDataEntity;
using platform::DateTime;
using platform::TimeSpan;

// Counts what a cooldown raises.
struct Listener {
    int updates = 0;
    int completions = 0;
    // Handlers are added to those already there, so one listener can watch several cooldowns and
    // its counts are then sums. They hold a pointer to the listener, which must outlive every
    // raise.
    void Watch(Cooldown& cooldown) {
        cooldown.OnTimerUpdate += [this](Cooldown&) { ++updates; };
        cooldown.OnTimerComplete += [this]() { ++completions; };
    }
};

class CooldownSystemTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    // Taken after the runtime is built. The reference keeps the contexts alive for data below,
    // which points into them and so has to be declared later.
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *contexts->playerData();

    // The timer `id` ending `left` from now, its change raised.
    PlayerDataEntity* Start(const std::string& id, TimeSpan left) {
        // An id that is already known gives the same entity again, so a test can keep its pointer
        // across a second Start. A negative time left makes a timer that has already ended.
        PlayerDataEntity* entity = data.GetTimer(id);
        entity->cooldown()->value->set_DateTime(DateTime::Now() + left);
        entity->set_isCooldownChange(true);
        return entity;
    }
    static Cooldown& CooldownOf(PlayerDataEntity* entity) { return *entity->cooldown()->value; }
    // Runs the system's reactive pass and `seconds` of frames.
    void Run(CooldownSystem& system, double seconds) {
        // The first pass picks up changes the test has just made, the frames then drive the ticks,
        // and the last pass handles whatever those frames flagged.
        system.Execute();
        runtime.StepSeconds(seconds);
        system.Execute();
    }
};

TEST_F(CooldownSystemTest, EndedAndUnsetCooldownsCompleteAtOnceWithoutSubscription) {
    PlayerDataEntity* ended = Start("ended", TimeSpan::FromSeconds(-1));
    // Made without Start, so no end time is ever given to it.
    PlayerDataEntity* unset = data.GetTimer("unset");
    PlayerDataEntity* running = Start("running", TimeSpan::FromMinutes(5));
    Listener listener;
    listener.Watch(CooldownOf(ended));

    // The constructor makes a first pass itself: the checks below hold without a call to Execute.
    CooldownSystem system(contexts);
    EXPECT_TRUE(ended->isCooldownCompleted());
    EXPECT_TRUE(unset->isCooldownCompleted());
    EXPECT_FALSE(running->isCooldownCompleted());
    EXPECT_EQ(system.timersIds(), std::vector<std::string>{"running"});
    EXPECT_EQ(system.timers().size(), 1u);
    // The pass uses up the change flag on all three, including the two that got no subscription.
    for (PlayerDataEntity* e : {ended, unset, running}) EXPECT_FALSE(e->isCooldownChange()) << e->ToString();
    EXPECT_EQ(listener.completions, 0) << "completion listeners are for subscriptions that finish";
    EXPECT_EQ(CooldownOf(running).ToString(), game::TimeHelper::FormattedDate(TimeSpan::FromMinutes(5)))
        << "the countdown text is current at once";
}

TEST_F(CooldownSystemTest, RunningCooldownTicksEverySecondAndCompletesOnceAfterItsEnd) {
    PlayerDataEntity* entity = Start("RestoreEnergy", TimeSpan::FromSeconds(3));
    Listener listener;
    listener.Watch(CooldownOf(entity));
    // A failing listener does not keep the completed flag from being set.
    CooldownOf(entity).OnTimerComplete += []() { throw std::runtime_error("listener failed"); };

    CooldownSystem system(contexts);
    // Subscribing raises one update at once, before any frame has run.
    EXPECT_EQ(listener.updates, 1);
    Run(system, 2.5);
    // The first update plus the ticks at 1 s and 2 s make three. The text dates from the last
    // tick, so it shows 3 - 2 = 1 second although only half a second is left.
    EXPECT_EQ(listener.updates, 3);
    EXPECT_FALSE(entity->isCooldownCompleted());
    EXPECT_EQ(CooldownOf(entity).ToString(), game::TimeHelper::FormattedDate(TimeSpan::FromSeconds(1)));

    // Now 4.5 s in: the end at 3 s has passed by more than the one second that completion may lag
    // behind.
    Run(system, 2);
    EXPECT_TRUE(entity->isCooldownCompleted());
    EXPECT_EQ(listener.completions, 1);
    Run(system, 5);
    EXPECT_EQ(listener.completions, 1) << "a finished subscription raises nothing more";
    EXPECT_EQ(system.timersIds(), std::vector<std::string>{"RestoreEnergy"}) << "it stays until the id comes again";

    // A new end time runs it again.
    Start("RestoreEnergy", TimeSpan::FromSeconds(2));
    system.Execute();
    // Running the id again clears the completed flag on the same entity.
    EXPECT_FALSE(entity->isCooldownCompleted());
    EXPECT_EQ(system.timers().size(), 1u);
    // Two seconds to the end, one for the lag and a little to spare.
    Run(system, 3.1);
    EXPECT_TRUE(entity->isCooldownCompleted());
    EXPECT_EQ(listener.completions, 2);
}

TEST_F(CooldownSystemTest, NewEndTimeReplacesTheSubscriptionAndKeepsTheIdOnce) {
    PlayerDataEntity* entity = Start("DailyBonus", TimeSpan::FromSeconds(2));
    Start("other", TimeSpan::FromMinutes(1));
    Listener listener;
    listener.Watch(CooldownOf(entity));
    CooldownSystem system(contexts);
    ASSERT_EQ(system.timersIds(), (std::vector<std::string>{"DailyBonus", "other"}));

    // The extra hundredth puts the run just past a tick, so the counts do not depend on how a
    // frame falls on the exact second.
    Run(system, 1.01);
    Start("DailyBonus", TimeSpan::FromSeconds(10));
    Start("DailyBonus", TimeSpan::FromSeconds(10));  // already flagged: seen once
    Run(system, 0.02);
    // A replaced id is taken out and added at the end, so the order changes while the count stays
    // at two.
    EXPECT_EQ(system.timersIds(), (std::vector<std::string>{"other", "DailyBonus"}));
    EXPECT_EQ(system.timers().size(), 2u);

    // Counted after the replacement, because the new subscription raises an update of its own at
    // once.
    const int updates = listener.updates;
    Run(system, 3);
    EXPECT_FALSE(entity->isCooldownCompleted()) << "the first end passed without completing";
    EXPECT_EQ(listener.updates, updates + 3) << "one subscription ticks, not two";
    // That is 0.02 + 3 + 8 = 11.02 s since the change, past the new end at 10 s and the lag after
    // it.
    Run(system, 8);
    EXPECT_TRUE(entity->isCooldownCompleted());
    EXPECT_EQ(listener.completions, 1);
}

TEST_F(CooldownSystemTest, FrozenCooldownOutlivesAClockJumpAndResumesWithItsRemainder) {
    PlayerDataEntity* entity = Start("OneTimeSpawnerCurrent", TimeSpan::FromMinutes(10));
    Listener listener;
    listener.Watch(CooldownOf(entity));
    CooldownSystem system(contexts);
    Run(system, 1.01);
    Cooldown& cooldown = CooldownOf(entity);
    cooldown.Freeze();
    const std::string frozenText = cooldown.ToString();
    const int updates = listener.updates;
    // What was left when the cooldown was frozen, a little under nine minutes and 59 seconds.
    const TimeSpan left = cooldown.FreezeTime();

    // Far beyond the original ten minutes, so a system that still compared the old end time would
    // complete the cooldown.
    platform::WallClock::Jump(TimeSpan::FromHours(2));
    Run(system, 3.01);
    EXPECT_FALSE(entity->isCooldownCompleted());
    EXPECT_EQ(cooldown.ToString(), frozenText);
    EXPECT_EQ(listener.updates, updates);

    cooldown.DeFreeze();
    // Unfreezing moves the end to now plus the remainder, so the two hours spent frozen cost
    // nothing.
    EXPECT_EQ(cooldown.DateTime(), DateTime::Now() + left);
    Run(system, 1.01);
    EXPECT_EQ(listener.updates, updates + 1) << "the same subscription updates again";
    EXPECT_NE(cooldown.ToString(), frozenText);
    EXPECT_EQ(system.timers().size(), 1u);

    // About a second of the remainder has already run, so this jump lands just past the end and
    // the next tick completes.
    platform::WallClock::Jump(left);
    Run(system, 1.01);
    EXPECT_TRUE(entity->isCooldownCompleted());
    EXPECT_EQ(listener.completions, 1);
}

TEST_F(CooldownSystemTest, EntityWhoseCooldownWasSwappedForAFrozenOneIsNotCompleted) {
    PlayerDataEntity* entity = Start("find", TimeSpan::FromSeconds(2));
    Listener listener;
    listener.Watch(CooldownOf(entity));
    CooldownSystem system(contexts);
    Run(system, 1.01);
    // The watched record ends; the one the entity carries by then is frozen.
    auto frozen = platform::MakeRef<Cooldown>("find", DateTime::Now() + TimeSpan::FromSeconds(1));
    frozen->Freeze();
    // The listener now counts both records, so zero completions below covers the replaced one too.
    listener.Watch(*frozen);
    entity->ReplaceCooldown(frozen);
    Run(system, 3);
    EXPECT_FALSE(entity->isCooldownCompleted());
    EXPECT_EQ(listener.completions, 0);
}

// The entity's cooldown goes before its end: the finished subscription changes nothing, also
// when the pooled entity has been handed out again.
TEST_F(CooldownSystemTest, CooldownGoneBeforeItsEndCompletesNothing) {
    enum class Gone { ComponentRemoved, EntityDestroyed, EntityReused };
    for (Gone gone : {Gone::ComponentRemoved, Gone::EntityDestroyed, Gone::EntityReused}) {
        SCOPED_TRACE(static_cast<int>(gone));
        PlayerDataEntity* entity = Start("work", TimeSpan::FromSeconds(2));
        Listener listener;
        listener.Watch(CooldownOf(entity));
        // Made anew in each round, so no subscription from the previous way of going is left over.
        CooldownSystem system(contexts);
        Run(system, 1.01);

        PlayerDataEntity* reused = nullptr;
        if (gone == Gone::ComponentRemoved) {
            entity->RemoveCooldown();
        } else {
            entity->Destroy();
            // Destroying the entity and taking its id out of the timers are separate steps.
            data.timers.Remove("work");
            if (gone == Gone::EntityReused) {
                reused = data.CreateEntity();
                // Same id and an end already past: a finished subscription that went by either
                // would wrongly complete this entity.
                reused->AddCooldown(platform::MakeRef<Cooldown>("work", DateTime::Now() - TimeSpan::FromSeconds(5)));
                listener.Watch(*reused->cooldown()->value);
            }
        }
        Run(system, 3);
        EXPECT_EQ(listener.completions, 0);
        // Asked only where the entity itself still exists; the destroyed ones are not read.
        if (gone == Gone::ComponentRemoved) {
            EXPECT_FALSE(entity->isCooldownCompleted());
        }
        if (reused) {
            EXPECT_FALSE(reused->isCooldownCompleted()) << (reused == entity ? "same slot" : "other slot");
        }
        // The contexts are shared between rounds, so both the entities and the id list are emptied
        // before "work" is started again.
        data.DestroyAllEntities();
        data.timers.Clear();
    }
}

}  // namespace
