// The network start-up against the loopback server: the objects it puts in the network context,
// the client cleared on quit, the server time fetched, ticking and fetched again every 2000 ms
// while the server fails, and the 6000 ms race of login plus server time lost with the late
// results still applied.

#include <gtest/gtest.h>

#include "core/network/ServerTimeComponent.h"
#include "platform/time/DateTime.h"
#include "tests/services/login/LoginTestSupport.h"

namespace {

using namespace game::login_test;
using loopback::Fault;

constexpr int kUnavailable = 14;
constexpr int64_t kServerNow = 1767000000;  // Unix seconds

class Startup : public ::testing::Test, public Fixture {};

platform::DateTime FromUnix(int64_t seconds) {
    return platform::DateTime(1970, 1, 1, 0, 0, 0, platform::DateTimeKind::Utc).AddSeconds(static_cast<double>(seconds));
}

TEST_F(Startup, TheFeaturePutsClientLoginAndSyncInPlaceAndTheQuitClearsTheClient) {
    StartNetwork();
    game::NetworkContext& network = *contexts->network();
    ASSERT_TRUE(network.hasNetworkClient());
    ASSERT_NE(network.networkClient()->value, nullptr);
    ASSERT_TRUE(network.hasAuthorization());
    EXPECT_NE(std::dynamic_pointer_cast<game::GrpcAuthorization>(network.authorization()->value), nullptr);
    ASSERT_TRUE(network.hasPlayerRemoteDataClient());
    EXPECT_FALSE(Sync().CanSyncData);
    EXPECT_EQ(feature->initializeSystemsCount(), 3);

    // The start scene's systems go long before the quit; the quit still closes the client.
    feature.reset();
    t.runtime().Shutdown();
    ASSERT_TRUE(network.hasNetworkClient());
    EXPECT_EQ(network.networkClient()->value, nullptr);
}

TEST_F(Startup, TheServerTimeIsFetchedTicksAndIsFetchedAgainEveryTwoSecondsWhileFailing) {
    server.SetServerTime(kServerNow);
    server.AddFault(kServerTime, Fault::Status(kUnavailable, "down").Times(3));
    StartNetwork();
    bool done = false;
    [](game::NetworkClient& client, bool& flag) -> platform::Task<void> {
        co_await client.InitServerTime();
        flag = true;
    }(Client(), done).Forget();

    ASSERT_TRUE(Within(0.5, [&] { return server.CallCount(kServerTime) == 1; }));
    Seconds(1.8);
    EXPECT_EQ(server.CallCount(kServerTime), 1) << "the retry waits 2000 ms";
    ASSERT_TRUE(Within(0.5, [&] { return server.CallCount(kServerTime) == 2; }));
    EXPECT_FALSE(contexts->network()->hasServerTime());
    ASSERT_TRUE(Within(5, [&] { return done; }));
    EXPECT_EQ(server.CallCount(kServerTime), 4) << "no limit on attempts; each 2000 ms after a failure";
    ASSERT_TRUE(contexts->network()->hasServerTime());
    const platform::DateTime fetched = contexts->network()->serverTime()->Value();
    EXPECT_EQ(fetched, FromUnix(kServerNow));

    // The copy advances one second per second, whatever the server says meanwhile.
    server.SetServerTime(kServerNow + 5000);
    Seconds(10.01);
    EXPECT_EQ(contexts->network()->serverTime()->Value(), fetched.AddSeconds(10));

    // Losing focus freezes it; regaining it fetches again (retrying while failing) and runs on.
    platform::Application::SimulateFocus(false);
    Seconds(3);
    EXPECT_EQ(contexts->network()->serverTime()->Value(), fetched.AddSeconds(10));
    server.AddFault(kServerTime, Fault::Status(kUnavailable, "down"));
    const int calls = server.CallCount(kServerTime);
    platform::Application::SimulateFocus(true);
    ASSERT_TRUE(Within(3, [&] { return server.CallCount(kServerTime) == calls + 2; }));
    ASSERT_TRUE(Within(1, [&] { return contexts->network()->serverTime()->Value() == FromUnix(kServerNow + 5000); }));
    Seconds(2.01);
    EXPECT_EQ(contexts->network()->serverTime()->Value(), FromUnix(kServerNow + 5002));
}

// Two quick focus gains: the first gain's fetch is overtaken by the second's, so when it lands
// late it stores its time but does not start the clock again (here after focus went once more).
TEST_F(Startup, AFetchOvertakenByALaterFocusGainStoresItsTimeAndLeavesTheClockAlone) {
    server.SetServerTime(kServerNow);
    StartNetwork();
    Client().InitServerTime().Forget();
    ASSERT_TRUE(Within(1, [&] { return contexts->network()->hasServerTime(); }));
    auto value = [&] { return contexts->network()->serverTime()->Value(); };

    platform::Application::SimulateFocus(false);
    server.AddFault(kServerTime, Fault::Hold());
    platform::Application::SimulateFocus(true);
    ASSERT_TRUE(server.WaitForHeld(kServerTime, 1, std::chrono::seconds(5)));
    platform::Application::SimulateFocus(false);
    server.SetServerTime(kServerNow + 100);
    platform::Application::SimulateFocus(true);
    ASSERT_TRUE(Within(1, [&] { return value() == FromUnix(kServerNow + 100); }));
    Seconds(2.01);
    EXPECT_EQ(value(), FromUnix(kServerNow + 102)) << "the later fetch started the clock";

    platform::Application::SimulateFocus(false);
    ASSERT_EQ(server.Release(kServerTime), 1);
    ASSERT_TRUE(Within(1, [&] { return value() != FromUnix(kServerNow + 102); })) << "the late answer is stored";
    const platform::DateTime landed = value();
    Seconds(3);
    EXPECT_EQ(value(), landed) << "without focus the clock stays stopped";

    // The next gain fetches anew and its answer restarts the clock as before.
    platform::Application::SimulateFocus(true);
    ASSERT_TRUE(Within(1, [&] { return value() == FromUnix(kServerNow + 100); }));
    Seconds(1.01);
    EXPECT_EQ(value(), FromUnix(kServerNow + 101));
}

TEST_F(Startup, AServerTimeOfZeroIsTheEpoch) {
    server.SetServerTime(0);
    StartNetwork();
    Client().InitServerTime().Forget();
    ASSERT_TRUE(Within(1, [&] { return contexts->network()->hasServerTime(); }));
    EXPECT_EQ(contexts->network()->serverTime()->Value(), FromUnix(0));
}

TEST_F(Startup, TheRaceIsLostAfterSixSecondsAndTheLateLoginAndTimeStillLand) {
    server.SetServerTime(kServerNow);
    server.AddFault(kLogin, Fault::Hold());
    StartNetwork();
    bool finished = false, won = true;
    [](game::Contexts& c, bool& fin, bool& w) -> platform::Task<void> {
        w = co_await game::NetworkStartup::RaceLoadServerData(c);
        fin = true;
    }(*contexts, finished, won).Forget();
    Seconds(5.9);
    EXPECT_FALSE(finished);
    ASSERT_TRUE(Within(0.2, [&] { return finished; }));
    EXPECT_FALSE(won);
    EXPECT_FALSE(Auth().IsAuthorized());
    EXPECT_FALSE(contexts->network()->hasServerTime());

    // The held first attempt is not bounded: its answer, however late, logs in and the server
    // time follows.
    Seconds(20);
    EXPECT_EQ(server.CallCount(kLogin), 1);
    EXPECT_EQ(server.Release(kLogin), 1);
    ASSERT_TRUE(Within(2, [&] { return contexts->network()->hasServerTime(); }));
    EXPECT_TRUE(Auth().IsAuthorized());
    EXPECT_EQ(Sync().SyncStarts(), 1);
}

TEST_F(Startup, AnAnsweringServerWinsTheRace) {
    StartNetwork();
    bool finished = false, won = false;
    [](game::Contexts& c, bool& fin, bool& w) -> platform::Task<void> {
        w = co_await game::NetworkStartup::RaceLoadServerData(c);
        fin = true;
    }(*contexts, finished, won).Forget();
    ASSERT_TRUE(Within(2, [&] { return finished; }));
    EXPECT_TRUE(won);
    EXPECT_TRUE(Auth().IsAuthorized());
    EXPECT_TRUE(contexts->network()->hasServerTime());
}

}  // namespace
