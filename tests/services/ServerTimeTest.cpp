// The game clock: one live instance kept across scene loads, the local and the server clock,
// and the Unix-millisecond conversions of server-dated times.

#include <cstdint>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "platform/base/Exception.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/TimeZoneRule.h"
#include "platform/time/WallClock.h"
#include "services/time/ServerTime.h"

namespace {

using game::ServerTime;
using platform::DateTime;
using platform::DateTimeKind;
using platform::GameObject;
using platform::TimeSpan;

// The device starts at 08:00 UTC in a fixed zone three hours ahead, so its local time is 11:00 and
// a mix-up of the two clocks shows. The scene "Next" exists so that a test can load away from the
// current one.
platform::harness::HarnessConfig EastOfUtc() {
    platform::harness::HarnessConfig config;
    config.clockStart = DateTime(2026, 3, 10, 8, 0, 0, DateTimeKind::Utc);
    config.zone = platform::TimeZoneRule::Fixed(TimeSpan::FromHours(3));
    config.onStart = [] { platform::SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); }); };
    return config;
}

class ServerTimeTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime{EastOfUtc()};

    platform::Handle<ServerTime> CreateClock(const char* name) {
        return GameObject::Create(name)->AddComponent<ServerTime>();
    }
};

TEST_F(ServerTimeTest, FirstInstanceStaysAcrossSceneLoadsAndASecondRemovesItself) {
    EXPECT_FALSE(ServerTime::SharedInstance());
    const auto first = CreateClock("clock");
    EXPECT_EQ(ServerTime::SharedInstance(), first);

    const auto second = CreateClock("second clock");
    // The handle is taken while the second clock still exists; it turns false once the object is
    // destroyed, which is what the check after the step relies on.
    const auto secondObject = platform::Handle<GameObject>(second->gameObject());
    runtime.Step();
    EXPECT_FALSE(secondObject) << "the second clock's object is destroyed";
    EXPECT_EQ(ServerTime::SharedInstance(), first);

    // The load is followed by a step before anything is checked. The clock survives because it
    // sits in the "DontDestroyOnLoad" scene, not in the one being replaced.
    platform::SceneManager::LoadScene("Next");
    runtime.Step();
    ASSERT_TRUE(first);
    EXPECT_EQ(ServerTime::SharedInstance(), first);
    EXPECT_EQ(first->gameObject()->scene().name(), "DontDestroyOnLoad");

    // Destroying the live clock must also clear the shared instance, so nobody is handed a dead
    // one.
    platform::Object::Destroy(platform::Handle<platform::Object>(first->gameObject()));
    runtime.Step();
    EXPECT_FALSE(ServerTime::SharedInstance());
}

// The exact comparisons rely on the test clock standing still between steps.
TEST_F(ServerTimeTest, UtcNowFollowsTheServerOnceKnownAndNowNeverDoes) {
    ASSERT_TRUE(CreateClock("clock"));
    const DateTime deviceUtc = DateTime::UtcNow();
    EXPECT_EQ(ServerTime::UtcNow(), deviceUtc);
    EXPECT_EQ(ServerTime::Now(), deviceUtc + TimeSpan::FromHours(3)) << "local time of the device";
    EXPECT_EQ(ServerTime::Now().Kind(), DateTimeKind::Local);

    // Half an hour behind the device's 08:00, so following the wrong clock cannot pass unnoticed.
    const DateTime server(2026, 3, 10, 7, 30, 0, DateTimeKind::Utc);
    game::Contexts::sharedInstance()->network()->ReplaceServerTime(server);
    EXPECT_EQ(ServerTime::UtcNow(), server);
    EXPECT_EQ(ServerTime::Now(), deviceUtc + TimeSpan::FromHours(3));

    // After 2.01 seconds exactly two are expected, 07:30:02: the server time advances by whole
    // seconds, and the extra hundredth carries the run just past the second one.
    runtime.StepSeconds(2.01);
    EXPECT_EQ(ServerTime::UtcNow(), server.AddSeconds(2)) << "the server clock runs between fetches";
    // A jump of the device clock, as when a player changes it, must move Now() but leave the
    // server time at 07:30:02.
    platform::WallClock::Jump(TimeSpan::FromHours(1));
    EXPECT_EQ(ServerTime::UtcNow(), server.AddSeconds(2)) << "the device clock does not move the server's";
    EXPECT_EQ(ServerTime::Now(), DateTime::Now());
}

// No clock is created here, so the stored server time of the year 2000 goes unused; it lies far
// enough from 2026 to be obvious if it were returned.
TEST_F(ServerTimeTest, WithoutALiveClockUtcNowIsTheDevicesEvenWithAServerTime) {
    game::Contexts::sharedInstance()->network()->ReplaceServerTime(DateTime(2000, 1, 1, DateTimeKind::Utc));
    EXPECT_EQ(ServerTime::UtcNow(), DateTime::UtcNow());
}

TEST(ServerTimeUnixMs, ConversionsRoundTripAndIgnoreTheKind) {
    EXPECT_EQ(ServerTime::Epoch(), DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(ServerTime::Epoch().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(ServerTime::FromUnixTimeMs(0), ServerTime::Epoch());

    struct Case {
        int64_t ms;
        DateTime date;
    };
    // Besides the epoch, an ordinary date and the last millisecond before 1970, the cases hold
    // both ends of the DateTime range, each of which must still convert in both directions.
    const Case cases[] = {
        {0, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
        {1700000000123, DateTime(2023, 11, 14, 22, 13, 20, 123, DateTimeKind::Utc)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc)},
        {-62135596800000, DateTime::MinValue()},
        {253402300799999, DateTime(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        const DateTime read = ServerTime::FromUnixTimeMs(c.ms);
        EXPECT_EQ(read, c.date);
        // Checked separately because date equality does not look at the kind; the last case's date
        // is written without one.
        EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(ServerTime::ToUnixTimeMs(read), c.ms);
        // The same clock reading marked Local gives the same milliseconds: the kind is ignored and
        // no zone offset is applied.
        EXPECT_EQ(ServerTime::ToUnixTimeMs(DateTime::SpecifyKind(read, DateTimeKind::Local)), c.ms);
    }

    // Sub-millisecond parts are cut toward zero on both sides of the epoch.
    EXPECT_EQ(ServerTime::ToUnixTimeMs(ServerTime::Epoch().AddTicks(19999)), 1);
    // A millisecond is 10000 ticks, so -19999 ticks is -1.9999 ms and becomes -1; rounding down
    // would give -2.
    EXPECT_EQ(ServerTime::ToUnixTimeMs(ServerTime::Epoch().AddTicks(-19999)), -1);
    // One millisecond past the last valid case.
    EXPECT_THROW(ServerTime::FromUnixTimeMs(253402300800000), platform::ArgumentOutOfRangeError);
    // The range must be checked before converting to ticks, since INT64_MIN times 10000 overflows
    // 64 bits.
    EXPECT_THROW(ServerTime::FromUnixTimeMs(INT64_MIN), platform::ArgumentOutOfRangeError);
}

}  // namespace
