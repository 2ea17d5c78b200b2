// The energy refill against the virtual clock: whole intervals past the end, the cap, a refill
// raised above the cap, a frozen refill, no interval at all, and the time the game was closed.

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/ResourceData.h"
#include "core/helpers/RemoteConfigSource.h"
#include "core/helpers/TimeHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "services/player/CooldownSystem.h"
#include "services/player/EnergySystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services/time/ServerTime.h"

namespace {

using game::Cooldown;
using game::EnergySystem;
using platform::DateTime;
using platform::TimeSpan;

// Two minutes keeps the sums short: 2.5 intervals are 300 seconds and half an interval is 60.
constexpr int32_t IntervalSeconds = 120;

// Supplies the refill interval to the code under test; an empty optional plays the part of a
// configuration that has none.
class FakeConfigs final : public game::IRemoteConfigSource {
public:
    explicit FakeConfigs(std::optional<int32_t> seconds) : seconds_(seconds) {}
    std::optional<int32_t> EnergyRestoreCooldownSeconds() const override { return seconds_; }

private:
    std::optional<int32_t> seconds_;
};

// The helpers are static and reach the player data through the shared contexts, so they act on the
// same state the systems are built on.
class EnergySystemTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;

    static game::PlayerDataContext& Data() { return *game::Contexts::sharedInstance()->playerData(); }
    // The chain of pointers is dereferenced unchecked, so call this only once Prepare or Init has
    // set up the player data.
    static Cooldown& Refill() { return *Data().GetTimer(game::CooldownTypes::RestoreEnergy)->cooldown()->value; }
    // A refill that isn't running holds the constant DataConst as its end time, not an empty
    // value.
    static bool RefillUnset() { return Refill().DateTime() == game::TimeHelper::DataConst; }
    static TimeSpan Interval() { return TimeSpan::FromSeconds(IntervalSeconds); }
    // Can be called while a Loop exists: the no-interval test switches the source under running
    // systems and expects the new interval to count.
    static void SetInterval(std::optional<int32_t> seconds) {
        game::RemoteConfigSource::Set(platform::MakeRef<FakeConfigs>(seconds));
    }
    // Sets the state the systems will find, so it goes before Build, which may already grant
    // energy. A positive count puts the refill's end in the past, a negative one in the future:
    // -0.5 ends 60 seconds from now. Without a count no timer is set and frozen is ignored.
    static void Prepare(int32_t energy, std::optional<double> endedIntervalsAgo, bool frozen = false) {
        Data().Init();
        Data().ReplaceEnergy(energy);
        if (endedIntervalsAgo) {
            // Scaled in ticks as a double, so fractions of an interval survive until the final
            // cast.
            const auto ago = static_cast<int64_t>(*endedIntervalsAgo * static_cast<double>(Interval().Ticks()));
            Data().SetTimer("RestoreEnergy", game::ServerTime::Now() - TimeSpan(ago));
            if (frozen) Refill().Freeze(TimeSpan::FromSeconds(30));
        }
    }
    // The systems as the scene loop builds them, and a few frames of their reactive passes.
    struct Loop {
        platform::Ref<game::CooldownSystem> cooldowns;
        platform::Ref<EnergySystem> energy;
        // Cooldowns execute before energy in each frame, and the clock steps only after both.
        void Run(platform::harness::TestRuntime& rt, int frames) {
            for (int i = 0; i < frames; ++i) {
                cooldowns->Execute();
                energy->Execute();
                rt.Step();
            }
        }
    };
    static Loop Build() {
        auto contexts = game::Contexts::sharedInstance();
        return {platform::MakeRef<game::CooldownSystem>(contexts), platform::MakeRef<EnergySystem>(contexts)};
    }
};

TEST_F(EnergySystemTest, RefillGrantsWholeIntervalsUpToTheCapAndNeverLowers) {
    struct Case {
        const char* name;
        int32_t energy;
        std::optional<double> endedIntervalsAgo;  // none: no refill set; negative: still running
        bool frozen;
        int32_t expected;
        // The refill left running with a fresh full interval from now; otherwise unset.
        std::optional<bool> running;
    };
    const Case cases[] = {
        {"97 after 2.5 intervals reaches the cap", 97, 2.5, false, 100, false},
        {"98 after 2.5 intervals stops at the cap", 98, 2.5, false, 100, false},
        {"40 after half an interval gains one and starts anew", 40, 0.5, false, 41, true},
        {"below the cap without a refill starts one", 40, std::nullopt, false, 40, true},
        {"raised to the cap while refilling clears the refill", 100, -0.5, false, 100, false},
        {"above the cap is kept", 130, 3.0, false, 130, false},
        {"a frozen refill never refills", 40, 5.0, true, 40, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh runtime, then sets the interval and the data again before
        // building its systems.
        runtime.Restart();
        SetInterval(IntervalSeconds);
        Prepare(c.energy, c.endedIntervalsAgo, c.frozen);
        Loop loop = Build();
        loop.Run(runtime, 3);
        EXPECT_EQ(Data().energy()->value, c.expected);
        // For the frozen case only the freeze is checked, as its end time is neither unset nor a
        // fresh interval.
        if (!c.running) {
            EXPECT_TRUE(Refill().IsFreeze());
            continue;
        }
        EXPECT_EQ(!RefillUnset(), *c.running);
        if (*c.running) {
            // The frames run since the refill started have used up a little of the interval, hence
            // a range of one second instead of an exact value.
            const TimeSpan left = Refill().DateTime() - game::ServerTime::Now();
            EXPECT_GT(left, Interval() - TimeSpan::FromSeconds(1)) << "a full interval from now";
            EXPECT_LE(left, Interval());
        }
    }
}

TEST_F(EnergySystemTest, WaitingOutAnIntervalGrantsOnePointAndStartsTheNext) {
    SetInterval(IntervalSeconds);
    Prepare(50, std::nullopt);
    Loop loop = Build();
    loop.Run(runtime, 2);
    ASSERT_FALSE(RefillUnset());
    // Stops two seconds short, leaving room for the frames on either side; the later three seconds
    // carry the clock past 120.
    runtime.StepSeconds(IntervalSeconds - 2);
    loop.Run(runtime, 2);
    EXPECT_EQ(Data().energy()->value, 50);
    runtime.StepSeconds(3);
    loop.Run(runtime, 3);
    EXPECT_EQ(Data().energy()->value, 51);
    EXPECT_FALSE(RefillUnset()) << "the next interval runs";
}

// With no merge configuration there are no intervals to count: nothing starts, nothing is
// granted, nothing is lowered, and it is said once.
TEST_F(EnergySystemTest, NoIntervalGrantsNothingAndLogsOnce) {
    for (const auto& [energy, ago] : {std::pair<int32_t, std::optional<double>>{40, std::nullopt}, {40, 3.0}, {120, 3.0}}) {
        runtime.Restart();
        SetInterval(std::nullopt);
        Prepare(energy, ago);
        Loop loop = Build();
        loop.Run(runtime, 3);
        // Writing the same value gives the reactive systems another change to handle, which would
        // show a repeated warning or a late grant.
        Data().ReplaceEnergy(energy);
        loop.Run(runtime, 3);
        EXPECT_EQ(Data().energy()->value, energy);
        if (!ago) {
            EXPECT_TRUE(RefillUnset()) << "no refill started";
        }
        // At 120 the energy is above the cap, so no warning is required there. The count of one
        // holds per pass because the log starts over with the restart.
        if (energy < game::Contexts::MaxEnergy) {
            EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Warning, "refill interval is not set"), 1) << energy;
        }
    }
    // An ended refill waits; once a configuration is there, it is granted.
    runtime.Restart();
    SetInterval(std::nullopt);
    Prepare(40, 3.0);
    Loop loop = Build();
    loop.Run(runtime, 3);
    EXPECT_EQ(Data().energy()->value, 40);
    SetInterval(IntervalSeconds);
    // The energy is replaced again so that the systems have a change to react to after the new
    // interval is set. The refill ended three intervals ago, so 1 + 3 points turn 40 into 44.
    Data().ReplaceEnergy(40);
    loop.Run(runtime, 3);
    EXPECT_EQ(Data().energy()->value, 44);
}

TEST_F(EnergySystemTest, TimeAwayIsGrantedAfterARestart) {
    SetInterval(IntervalSeconds);
    Prepare(50, std::nullopt);
    {
        Loop loop = Build();
        loop.Run(runtime, 2);
    }
    ASSERT_FALSE(RefillUnset());
    const std::string saved = platform::JsonUtility::ToJson(Data().CreateResourceData());

    runtime.Restart();
    // The refill had about two minutes left, so a jump of ten puts its end eight minutes back.
    platform::WallClock::Jump(TimeSpan::FromMinutes(10));
    SetInterval(IntervalSeconds);
    const std::optional<game::ResourceData> record = platform::JsonUtility::FromJson<game::ResourceData>(saved);
    ASSERT_TRUE(record);
    // The saved record is loaded before the systems are built, since the constructor is what
    // grants the time away.
    game::InitializePlayerDataSystem(game::Contexts::sharedInstance()).UpdatePlayerData(*record);
    Data().Init();
    Loop loop = Build();
    // Ended 8 minutes ago: four whole intervals and the one that ended.
    EXPECT_EQ(Data().energy()->value, 55) << "granted on construction";
    // Further frames must not grant the same absence twice.
    loop.Run(runtime, 3);
    EXPECT_EQ(Data().energy()->value, 55);
    EXPECT_FALSE(RefillUnset()) << "the next interval starts from now";
}

// No systems are built here: the progress is worked out from the player data alone, 30 of 100
// giving 0.3.
TEST_F(EnergySystemTest, ProgressReadsFullWhileInfiniteEnergyRuns) {
    Data().Init();
    Data().ReplaceEnergy(30);
    EXPECT_FLOAT_EQ(EnergySystem::GetEnergyProgress(), 0.3f);
    Data().SetTimer(game::CooldownTypes::InfiniteEnergy, game::ServerTime::Now() + TimeSpan::FromMinutes(5));
    EXPECT_FLOAT_EQ(EnergySystem::GetEnergyProgress(), 1.0f);
    // With the infinite timer unset again, 150 of 100 must read 1.0, not 1.5.
    Data().ReplaceEnergy(150);
    Data().SetTimer(game::CooldownTypes::InfiniteEnergy, game::TimeHelper::DataConst);
    EXPECT_FLOAT_EQ(EnergySystem::GetEnergyProgress(), 1.0f);
}

}  // namespace
