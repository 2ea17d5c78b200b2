// The energy rule of tap spawns on the merge board with the test spawner kinds: the gate, the
// payment with free drops and sources, the decrease report, and the out-of-moves road.

#include <gtest/gtest.h>

#include "merge/discovery/DiscoveryManager.h"

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceServices.h"
#include "core/data/ResourceStatistics.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "merge/contents/ToolsLogic.h"
#include "content/merge/SampleChests.h"
#include "content/merge/SampleSpawners.h"
#include "merge/mode/EnergyBehaviour.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "tests/merge/tap/SpawnFixture.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "testkit/FakeLevelEditor.h"

namespace merge_test {
namespace {

using game::Project;

// Each merge element counted, as "id=added".
std::vector<std::string> Counted(const game::ResourceStatisticsData& statistics) {
    // Entries keep the order in which the statistics list them, so comparisons with this vector
    // also check that order. The count is cut to an int to print as "ShellElement1=1", without a
    // fraction.
    std::vector<std::string> counted;
    for (const auto& entry : statistics.Merge)
        counted.push_back(entry.Key + "=" + std::to_string(int(entry.Value.AddedCount)));
    return counted;
}

// Keeps the reported amounts in the order they came, so a test sees a missing, an extra and a
// swapped report alike.
class RecordingTracker final : public game::ISpentEnergyTracker {
public:
    void TrackSpendedEnergyForTerminableOrder(int32_t energy) override { tracked.push_back(energy); }
    std::vector<int32_t> tracked;
};

// A behaviour, so that it can sit on a game object and be held by handle. It records the requested
// type and opens nothing; the callback passed to Show is never called.
struct FakeWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)>, game::WindowSource) override {
        shown.push_back(type);
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
};

// Gives a test a balance of 10, empty statistics, a tutorial manager, recorded windows and a
// behaviour already listening to a session that plays by the fixture's rule.
class Energy : public SpawnBoard {
protected:
    // The order matters: the behaviour is built when the contexts already hold the energy and the
    // windows controller, and the session event goes out last, because a listener added after the
    // Invoke would miss it.
    void SetUp() override {
        SpawnBoard::SetUp();
        contexts = game::Contexts::sharedInstance().get();
        data = contexts->playerData();
        data->ReplaceEnergy(10);
        data->ReplaceResourceStatistics(statistics);
        registry->TutorialManager = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        windows = platform::GameObject::Create("Windows")->AddComponent<FakeWindows>();
        contexts->gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        energy.emplace(*contexts);
        energy->ProjectSubscribe();
        auto session = platform::MakeRef<game::SessionInfo>();
        session->MergeRule = rule;
        Project::OnSessionCreated().Invoke(session.get());
    }
    // The behaviour works on the contexts and listens to the project's events, so it goes first,
    // while the board that the base class takes down still stands.
    void TearDown() override {
        energy.reset();
        SpawnBoard::TearDown();
    }

    int32_t Balance() { return data->energy()->value; }
    // Counts the requests instead of looking for one, so that a payment asking twice for a save of
    // the resources fails the test. Requests for other data types are passed over.
    int SaveRequests() {
        int n = 0;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == game::DataTypes::Resources) ++n;
        return n;
    }

    game::Contexts* contexts = nullptr;
    game::PlayerDataContext* data = nullptr;
    platform::Ref<game::ResourceStatisticsData> statistics = platform::MakeRef<game::ResourceStatisticsData>();
    platform::Handle<FakeWindows> windows;
    // Optional so that a test can end the behaviour or build it anew halfway, which is needed to
    // see what its constructor and its destruction do.
    std::optional<game::EnergyBehaviour> energy;
};

// A grade 2 test spawner costs 3. A balance of 3 therefore passes and 2 is refused, while the
// energy spawner spawns with 0 because its kind asks for no payment.
TEST_F(Energy, TheGateLetsEnergyEqualToTheGradesCostThroughAndRefusesOneLess) {
    struct Case {
        const char* name;
        std::string_view kind;
        int grade;
        int32_t balance;
        bool spawns;
    };
    const std::vector<Case> cases = {
        {"equal to the cost", TestSpawnerName, 2, 3, true},
        {"one less", TestSpawnerName, 2, 2, false},
        {"an energy spawner at zero", EnergySpawnerName, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* spawner = dynamic_cast<game::ASpawner*>(SpawnerAt<game::ASpawner>(2, 2, c.grade, c.kind));
        data->ReplaceEnergy(c.balance);
        // The spawner's status update of every frame, which sets its energy lightning.
        Project::StatusUpdateCall().Invoke(spawner);
        ASSERT_TRUE(spawner->Status());
        // The lightning tells whether the kind costs energy, not whether the balance suffices: it
        // is also on in the case with 2 energy, where the spawn is refused.
        EXPECT_EQ(spawner->Status()->IsLightningActive(), c.kind == TestSpawnerName);
        int outOfMoves = 0;
        // Kept in a variable because the same delegate has to be handed to the removal below. It
        // captures a local of this loop pass by reference, so it must be off the event before the
        // pass ends.
        platform::Delegate<void(game::ALiveContent*)> counter = [&](game::ALiveContent*) { ++outOfMoves; };
        Project::OnOutOfMoves() += counter;
        // Asked before the spawn, since the spawn pays: a balance of 3 would be 0 afterwards and
        // the gate would then refuse. Asking raises no event of its own, which is why a refusal is
        // counted once although both calls are made.
        EXPECT_EQ(energy->CanSpawn(spawner), c.spawns);
        EXPECT_EQ(rule->TrySpawnFrom(spawner) != nullptr, c.spawns);
        EXPECT_EQ(outOfMoves, c.spawns ? 0 : 1);
        Project::OnOutOfMoves() -= counter;
        // Frees the slots of the spawner and of the item it dropped, so that the next case can use
        // the same place.
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Merge);
    }
    // With no spawner to ask, the answer falls on the paying side.
    EXPECT_TRUE(energy->SpendsEnergyForSpawn(nullptr));
}

TEST_F(Energy, ChestsEnergyAndRewardsSpawnersCostNoEnergy) {
    struct Case {
        std::string_view kind;
        bool spends;
    };
    for (const Case& c : {Case{game::samples::BerrySpawnerName, true}, Case{game::samples::EnergySpawnerName, false},
                          Case{game::samples::SilverChestName, false}, Case{game::samples::RewardsSpawnerName, false},
                          Case{game::samples::EventSpawnerName, true}}) {
        // The prefab itself is asked, with nothing put on the board, so the answer can rest only
        // on the kind. Whether a single spawn is paid for also depends on free drops and on the
        // source.
        auto* spawner = pool->GetPrefab<game::ASpawner>(c.kind);
        ASSERT_TRUE(spawner) << c.kind;
        EXPECT_EQ(energy->SpendsEnergyForSpawn(spawner), c.spends) << c.kind;
    }
}

// The spawner is tapped at grade 2 and has grade 3 once the spawn is over. The payment has to go
// by the cost of grade 2, which is 3, so 10 becomes 7; reading the grade after the spawn would
// charge for the wrong one.
TEST_F(Energy, ATapSpawnPaysTheCostOfTheGradeItHadWhenTapped) {
    auto* spawner = SpawnerAt(0, 0, 2);
    spawner->gradeAfterSpawn = 3;
    ASSERT_NE(rule->TrySpawnFrom(spawner), nullptr);
    EXPECT_EQ(Balance(), 10 - 3);
    // The key is the item's name followed by its grade. The spawn adds one entry with a count of 1
    // and asks once for a save.
    EXPECT_EQ(Counted(*statistics), (std::vector<std::string>{"ShellElement1=1"}));
    EXPECT_EQ(SaveRequests(), 1);
}

// A free drop is used up just by a tap that would otherwise cost energy: the tap takes 2 down to
// 1, the automatic drop leaves 2, and the energy spawner keeps its 1 because it has nothing to
// waive.
TEST_F(Energy, FreeDropsAutomaticDropsAndFreeKindsCostNothing) {
    struct Case {
        const char* name;
        std::string_view kind;
        int freeDrops;
        game::SpawnSource source;
        int freeDropsAfter;
    };
    const std::vector<Case> cases = {
        {"free drop", TestSpawnerName, 2, game::SpawnSource::Tap, 1},
        {"automatic drop", TestSpawnerName, 2, game::SpawnSource::Auto, 2},
        {"mutation", TestSpawnerName, 0, game::SpawnSource::Mutation, 0},
        {"energy spawner", EnergySpawnerName, 1, game::SpawnSource::Tap, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* spawner = SpawnerAt<game::ASpawner>(1, 1, 1, c.kind);
        spawner->RunData->FreeDrops = c.freeDrops;
        auto* item = ItemAt(game::samples::ShellName, 3, 3, 1);
        // Raising the event by hand lets a case choose the source without a real spawn through the
        // rule.
        Project::ContentSpawned().Invoke(item, spawner, c.source, 1);
        EXPECT_EQ(Balance(), 10);
        EXPECT_EQ(spawner->RunData->FreeDrops, c.freeDropsAfter);
        // An unpaid spawn is also left out of the statistics and asks for no save, so both follow
        // the payment and not the spawn.
        EXPECT_TRUE(Counted(*statistics).empty());
        EXPECT_EQ(SaveRequests(), 0);
        spawner->DestroyImmediately(game::HitReason::Merge);
        item->DestroyImmediately(game::HitReason::Merge);
    }
    // A spawner with a free drop spawns at zero energy and keeps the balance.
    data->ReplaceEnergy(0);
    auto* spawner = SpawnerAt(0, 0, 1);
    spawner->RunData->FreeDrops = 1;
    // Gate and payment must agree on the free drop: the gate lets the tap through at zero because
    // of it, and the payment takes the drop instead of the energy.
    ASSERT_NE(rule->TrySpawnFrom(spawner), nullptr);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(spawner->RunData->FreeDrops, 0);
}

// From 10 the balance goes to 7, which reports 3, then to 12 and to 12 again, which report
// nothing, then to 11, which reports 1. The reports are positive differences, not new balances.
TEST_F(Energy, EveryDecreaseIsReportedAndIncreasesAreNot) {
    auto tracker = platform::MakeRef<RecordingTracker>();
    energy->OrdersAssistant = tracker;
    data->ReplaceEnergy(7);
    data->ReplaceEnergy(12);
    data->ReplaceEnergy(12);
    data->ReplaceEnergy(11);
    // Ends the behaviour while the object still exists. The fall from 11 to 1 that follows must
    // not reach the tracker, or the list would end with a 10.
    energy->OnDestroy();
    data->ReplaceEnergy(1);
    EXPECT_EQ(tracker->tracked, (std::vector<int32_t>{3, 1}));
}

// The two reasons for holding the offer back are tried one at a time, then the same tap is made
// with neither, so the window that opens shows that they alone kept it shut.
TEST_F(Energy, ARefusedTapOpensTheOfferUnlessAFlyInOrATutorialStepRuns) {
    data->ReplaceEnergy(0);
    auto* spawner = SpawnerAt(0, 0, 1);
    auto* flyIn = data->CreateEntity();
    // An entity with this component marks a resource still on its way to the balance. It is
    // destroyed before the tutorial step is set, so that the step alone holds the second refusal.
    flyIn->AddCollectResourceAnimation(game::Resource(), game::ResourceInfoChange(), game::ResourceCollectTarget(), {});
    EXPECT_EQ(rule->TrySpawnFrom(spawner), nullptr);
    flyIn->Destroy();
    TutorialManagerOf(*registry)->hasActiveStep = true;
    EXPECT_EQ(rule->TrySpawnFrom(spawner), nullptr);
    EXPECT_TRUE(windows->shown.empty());
    TutorialManagerOf(*registry)->hasActiveStep = false;
    EXPECT_EQ(rule->TrySpawnFrom(spawner), nullptr);
    EXPECT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::EnergyOfferWindow}));
}

// The request of a negative amount goes unpaid: it takes nothing and holds no offer back.
TEST_F(Energy, AFlyInOfANegativeAmountIsDroppedUnpaidSoALaterRefusalStillOpensTheOffer) {
    game::ResourceAnimationCollectorSystem flyIns(*contexts);
    flyIns.Initialize();
    data->ReplaceEnergy(0);
    int callbacks = 0;
    game::ContextsResources::AddAnimatedResource(*contexts, game::Resource(game::ResourceType::Energy, "", -3),
                                                 game::ResourceInfoChange(), game::ResourceCollectTarget::Empty(),
                                                 [&] { ++callbacks; });
    platform::LogCapture log;
    flyIns.Execute();
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "negative"));
    // The request has to be removed as well as left unpaid: an entity left behind would count as a
    // fly-in and keep the offer closed at the refusal below.
    EXPECT_EQ(data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->count(), 0);
    EXPECT_EQ(Balance(), 0) << "nothing taken";
    // The callback belongs to a resource that has arrived, so a dropped request does not call it.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(rule->TrySpawnFrom(SpawnerAt(0, 0, 1)), nullptr);
    EXPECT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::EnergyOfferWindow}));
    flyIns.TearDown();
}

TEST_F(Energy, InTheLevelEditorTheEnergyStartsFullAndIsGrantedOnceAfterARefusal) {
    // The editor has to be there before the behaviour is built again, since the constructor is
    // what fills the balance, here from 3 to 100.
    testkit::FakeLevelEditor editor;
    energy.reset();
    data->ReplaceEnergy(3);
    energy.emplace(*contexts);
    EXPECT_EQ(Balance(), 100);
    energy->ProjectSubscribe();
    data->ReplaceEnergy(0);
    platform::LogCapture log;
    energy->OutOfMovesHandler(SpawnerAt(0, 0, 1));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "No energy!"));
    EXPECT_EQ(Balance(), 100);
    // Completing this tutorial is how the grant is remembered. The second refusal finds it
    // complete and leaves the balance at 0.
    EXPECT_TRUE(TutorialManagerOf(*registry)->IsTutorialComplete("FreeEnergy"));
    EXPECT_EQ(SaveRequests(), 1);
    data->ReplaceEnergy(0);
    energy->OutOfMovesHandler(BlockAtSlot(0, 0));
    EXPECT_EQ(Balance(), 0);
    // In the editor neither refusal opens the offer, the one with the grant no more than the one
    // without.
    EXPECT_TRUE(windows->shown.empty());
}

// The conditions are met one after another. First the rewards are not yet available, then
// "FreeEnergy" is not complete, then the discovery reward is already taken; the new reward of
// grade 3 completes the set, and at the end the tutorial itself is done.
TEST_F(Energy, TheCollectEnergyTutorialStartsOnlyWhenEveryConditionHolds) {
    auto& tutorials = *TutorialManagerOf(*registry);
    // The scene's discovery manager holds a discovery reward to take.
    auto discovery = platform::GameObject::Create("DiscoveryManager")->AddComponent<game::DiscoveryManager>();
    const std::string berry(game::samples::BerryName);
    discovery->Discover(berry, 2, false);
    ASSERT_TRUE(discovery->HasRewardToTake());
    EXPECT_FALSE(energy->TryStartCollectEnergyTutorial());
    energy->UpdateCollectRewardsTutorialAvailability(true);
    EXPECT_FALSE(energy->TryStartCollectEnergyTutorial());
    tutorials.CompleteTutorial("FreeEnergy");
    discovery->TakeReward(berry, 2);
    EXPECT_FALSE(energy->TryStartCollectEnergyTutorial());
    discovery->Discover(berry, 3, false);
    EXPECT_TRUE(energy->TryStartCollectEnergyTutorial());
    // Starting the tutorial means creating one step entity in the meta data, and the refused
    // attempts before must not have left any.
    EXPECT_EQ(contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->count(), 1);
    tutorials.CompleteTutorial("CollectEnergyForDiscovery5");
    // The reward of grade 3 is still untaken, so it is the completed tutorial that stops a second
    // start.
    EXPECT_FALSE(energy->TryStartCollectEnergyTutorial());
}

TEST_F(Energy, SubscribingPerSessionKeepsOneListenerOfEachAndOnlyTheBehavioursEndTakesTheSessionOne) {
    // The controller pairs them: subscribe at each session start, unsubscribe at its stop.
    energy->ProjectUnsubscribe();
    // The session's rule listens to spawns too (its hint).
    const int otherSpawnListeners = Project::ContentSpawned().Count();
    energy->ProjectSubscribe();
    energy->ProjectUnsubscribe();
    energy->ProjectSubscribe();
    // Two subscriptions have been made since the behaviour was built, besides the one here, and
    // the event still has a single listener. A second one would handle a new session twice.
    EXPECT_EQ(Project::OnSessionCreated().Count(), 1);
    EXPECT_EQ(Project::ContentSpawned().Count(), otherSpawnListeners + 1);
    energy->ProjectUnsubscribe();
    EXPECT_EQ(Project::ContentSpawned().Count(), otherSpawnListeners);
    EXPECT_EQ(Project::OnOutOfMoves().Count(), 0);
    EXPECT_EQ(Project::StatusUpdateCall().Count(), 0);
    // This listener outlasts the unsubscribing, because the behaviour must still hear of the next
    // session when it is created.
    EXPECT_EQ(Project::OnSessionCreated().Count(), 1);
    // A behaviour that goes (with its merge controller) takes every listener with it, so the next
    // scene's session does not call into it.
    energy.reset();
    EXPECT_EQ(Project::OnSessionCreated().Count(), 0);
}

}  // namespace
}  // namespace merge_test
