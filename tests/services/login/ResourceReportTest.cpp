// The resource statistics reports: only totals marked changed go to the server, with the player's
// current amount; an accepted report clears the mark, a failed one keeps it for the next
// collection; offline the collection waits 5 s and tries again; updates during a board scene
// wait for the next trigger.

#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/ResourceStatistics.h"
#include "platform/scene/Scene.h"
#include "services/network/CollectResourceRemoteSystem.h"
#include "tests/services/login/LoginTestSupport.h"

namespace {

using namespace game::login_test;
using loopback::Fault;
using game::ResourceType;

// The gRPC status code UNAVAILABLE, which makes a report fail without being accepted.
constexpr int kUnavailable = 14;

// type, id, value, added, spent
using Report = std::tuple<int, std::string, double, double, double>;

// The server handler records what arrives in reports, and tests read it through Take. Systems run
// only inside Frames, while Take steps the runtime alone, so a report seen without Frames came
// from a direct update and not from Execute.
class ResourceReports : public ::testing::Test, public Fixture {
protected:
    void SetUp() override {
        // The handler is in place before the network starts. It leaves the empty response as it
        // is, which the reporter takes as acceptance.
        server.Handle<DeltaResourceData, morv::common::EmptyResponse>(
            kRefreshResource, [this](const DeltaResourceData& request, morv::common::EmptyResponse&) {
                // The handler and the test can touch the list from different threads, so both
                // sides take the lock.
                std::lock_guard lock(mutex);
                reports.emplace_back(request.resource().type(), request.resource().id(), request.resource().value(),
                                     request.added_count(), request.spent_count());
            });
        game::PlayerDataContext& data = *contexts->playerData();
        data.Init();
        // These amounts, 120 coins and 7 gems, are the current values expected in the reports; the
        // statistics do not alter them.
        data.ReplaceCoins(120);
        data.ReplaceGems(7);
        statistics = platform::MakeRef<game::ResourceStatisticsData>();
        data.ReplaceResourceStatistics(statistics);
        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
        SetScene("Mansion");
    }

    static void SetScene(const char* name) {
        // Registration is skipped for a known name, so a test may go to the same scene again.
        if (!platform::SceneManager::IsRegistered(name)) platform::SceneManager::RegisterScene(name, [] {});
        platform::SceneManager::LoadScene(name);
    }

    // The reports received so far, taken.
    std::vector<Report> Take() {
        Seconds(0.2);
        std::lock_guard lock(mutex);
        // Swapping in an empty list means each Take returns only what arrived since the one
        // before.
        return std::exchange(reports, {});
    }

    void StartReporter() {
        reporter = platform::MakeRef<game::CollectResourceRemoteSystem>(*contexts);
        systems.Add(reporter);
        systems.Initialize();
    }
    void Frames(double seconds) {
        // The cast truncates to whole frames of 0.02 s, so 0.1 s gives 5 steps, each followed by
        // one Execute.
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) {
            t.Step();
            systems.Execute();
        }
    }

    std::mutex mutex;
    std::vector<Report> reports;
    platform::Ref<game::ResourceStatisticsData> statistics;
    platform::Ref<game::CollectResourceRemoteSystem> reporter;
    platform::ecs::Systems systems;
};

TEST_F(ResourceReports, OnlyChangedTotalsAreSentWithTheCurrentAmountAndAcceptedOnesAreCleared) {
    // Gains and losses add up separately, with losses kept negative: +50 and -30 are reported as
    // 50 and -30, not as a net 20.
    statistics->AddCommon(ResourceType::Coin, 50);
    statistics->AddCommon(ResourceType::Coin, -30);
    statistics->AddMergeElement("Berry2", 1);
    statistics->Common[ResourceType::Gem] = game::ResourceStatistics{-4, 10, false};  // unchanged

    StartReporter();
    std::vector<Report> sent = Take();
    // Sorted because the test does not fix the order in which different resources are sent.
    std::sort(sent.begin(), sent.end());
    const std::vector<Report> expected = {
        {static_cast<int>(ResourceType::Coin), "", 120, 50, -30},
        {static_cast<int>(ResourceType::MergeElement), "Berry2", 0, 1, 0},
    };
    EXPECT_EQ(sent, expected);
    EXPECT_FALSE(statistics->Common[ResourceType::Coin].IsChanged);
    EXPECT_FALSE(statistics->Merge["Berry2"].IsChanged);

    // The next change sends the cumulative totals of that resource alone.
    contexts->playerData()->ReplaceGems(9);
    statistics->AddCommon(ResourceType::Gem, 2);
    // The totals continue from the ones set earlier: 10 + 2 gives 12 added, spent stays -4, and 9
    // is the new gem amount.
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Gem), "", 9, 12, -4}}));

    // A failed report keeps the mark; the next trigger sends it again.
    server.AddFault(kRefreshResource, Fault::Status(kUnavailable, "down"));
    statistics->AddCommon(ResourceType::Coin, 5);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(statistics->Common[ResourceType::Coin].IsChanged);
    // Putting the same statistics back serves as the trigger for the reactive system, which acts
    // on it only when Frames runs Execute. The resent total is 50 + 5 = 55.
    contexts->playerData()->ReplaceResourceStatistics(statistics);
    Frames(0.1);
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Coin), "", 120, 55, -30}}));
    EXPECT_FALSE(statistics->Common[ResourceType::Coin].IsChanged);
}

TEST_F(ResourceReports, OfflineTheCollectionTriesAgainFiveSecondsLater) {
    statistics->AddCommon(ResourceType::Coin, 10);
    platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    StartReporter();
    statistics->AddCommon(ResourceType::Coin, 1);  // re-arms the one pending retry
    // Stops just short of the five-second retry. Coming back online sends nothing by itself; the
    // next 0.3 s carry the clock past the retry, which sends 10 + 1 = 11 in one report.
    Frames(4.9);
    EXPECT_EQ(server.CallCount(kRefreshResource), 0);
    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    Frames(0.3);
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Coin), "", 120, 11, 0}}));
    // Longer than a full retry interval, so a second pending retry would have fired by the end.
    Frames(6);
    EXPECT_TRUE(Take().empty()) << "one retry was pending, not two";
}

TEST_F(ResourceReports, ABoardSceneHoldsUpdatesUntilTheNextTrigger) {
    StartReporter();
    SetScene("Merge");
    Frames(0.1);
    statistics->AddCommon(ResourceType::Coin, 3);
    EXPECT_TRUE(Take().empty());

    // Switching the reactive systems off and on counts as a trigger, and it sends the 3 coins held
    // back in the board scene.
    systems.DeactivateReactiveSystems();
    systems.ActivateReactiveSystems();
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Coin), "", 120, 3, 0}}));

    statistics->AddCommon(ResourceType::Gem, 1);
    // Teardown is the last chance to send, so the gem change still held is reported here even
    // though the scene has not changed.
    systems.TearDown();
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Gem), "", 7, 1, 0}}));
}

TEST_F(ResourceReports, AReporterStartedBeforeTheClientCollectsOnceBothExist) {
    // Keeps the client alive while the context holds null, so the same opened client can be put
    // back.
    platform::Ref<game::INetworkClient> client = contexts->network()->networkClient()->value;
    contexts->network()->ReplaceNetworkClient(nullptr);
    StartReporter();
    statistics->AddCommon(ResourceType::Coin, 4);
    EXPECT_TRUE(Take().empty()) << "no client, no subscription";

    contexts->network()->ReplaceNetworkClient(client);
    statistics->AddCommon(ResourceType::Coin, 1);
    EXPECT_TRUE(Take().empty()) << "still no subscription in this scene";
    // Restoring the client alone does not subscribe the reporter. This trigger makes it collect,
    // and both earlier changes go out as one total of 4 + 1 = 5.
    contexts->playerData()->ReplaceResourceStatistics(statistics);
    Frames(0.1);
    EXPECT_EQ(Take(), (std::vector<Report>{{static_cast<int>(ResourceType::Coin), "", 120, 5, 0}}));
}

}  // namespace
