// The discovery records: sightings free and locked, the board hooks and covers, the saved form
// and its merging, the rewards and the one payment of a completed collection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/resources/ContextsResources.h"
#include "merge/discovery/DiscoveryManager.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::DiscoveredItemData;
using game::DiscoveryManager;
namespace samples = game::samples;
// Checks how sightings of items become records of free, locked and rewarded grades, and how those
// records survive a save. SetUp starts a session and its level, makes a DiscoveryManager and
// collects every item that its discovery event raises. The manager's SaveDiscovery callback writes
// the records as JSON into the player's merge data. That data outlives the manager, so a manager
// made later can read the records back. Most checks compare a whole record in its JSON form.
const std::string Berry(samples::BerryName);
const std::string Jam(samples::JamName);

class Discovery : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        StartMergeSession()->StartLevel();
        contexts = game::Contexts::sharedInstance().get();
        manager = MakeManager();
        // Keeps the items in the order they are raised, so that a test can check both the latest
        // one and how many there were.
        DiscoveryManager::OnElementDiscovered() += [this](game::AMergeContent* item) { raised.push_back(item); };
    }
    // Returns a plain pointer to a component that lives on its game object, so the pointer is
    // valid only until that object is destroyed. The reload test destroys the object and calls
    // this again.
    DiscoveryManager* MakeManager() {
        auto made = platform::GameObject::Create("DiscoveryManager")->AddComponent<DiscoveryManager>();
        // The merge controller's save of the records, as it writes them into the merge save.
        made->SaveDiscovery = [this](const std::vector<DiscoveredItemData>& records) {
            // Wraps the list in the save structure, because the merge data holds the records under
            // a field of their own and not as a bare list.
            game::MergeSaveDiscovered save;
            save.Discovered = records;
            contexts->playerData()->ReplaceMergeData(platform::JsonUtility::ToJson(save));
        };
        return made.Get();
    }
    // One string comparison then covers every field and the order within the lists. An item
    // without a record gives "none".
    std::string Record(const std::string& name) {
        const DiscoveredItemData* record = manager->GetDiscoveryData(name);
        return record ? platform::JsonUtility::ToJson(*record) : "none";
    }

    game::Contexts* contexts = nullptr;
    DiscoveryManager* manager = nullptr;
    std::vector<game::AMergeContent*> raised;
};

TEST_F(Discovery, SightingsFreeAndLockedMoveGradesOnce) {
    struct Sighting {
        int32_t grade;
        bool locked;
        // What Discover must return for this sighting.
        bool counts;
    };
    struct Case {
        const char* what;
        std::vector<Sighting> sightings;
        std::string record;
    };
    // In the first case the locked sighting puts 2 into LockedLayers and the free one moves it to
    // Layers, so both count. In the last case grade 0 is stored as 1, so the later sighting of
    // grade 1 is nothing new and returns false, leaving 1, 3, 2.
    const std::vector<Case> cases = {
        {"locked first, free later",
         {{2, true, true}, {2, false, true}},
         R"({"Name":"BerryElement","LockedLayers":[],"Layers":[2],"TakenRewards":[],"IsCompleted":false})"},
        {"free first, locked later changes nothing",
         {{2, false, true}, {2, true, false}},
         R"({"Name":"BerryElement","LockedLayers":[],"Layers":[2],"TakenRewards":[],"IsCompleted":false})"},
        {"locked twice counts both times",
         {{3, true, true}, {3, true, true}},
         R"({"Name":"BerryElement","LockedLayers":[3],"Layers":[],"TakenRewards":[],"IsCompleted":false})"},
        {"grade 0 is grade 1; lists keep arrival order",
         {{0, false, true}, {3, false, true}, {2, false, true}, {1, false, false}},
         R"({"Name":"BerryElement","LockedLayers":[],"Layers":[1,3,2],"TakenRewards":[],"IsCompleted":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the same item, so the records must be emptied first. The records of the
        // last case stay and are used by the checks after the loop.
        manager->Clear();
        for (const Sighting& s : c.sightings) EXPECT_EQ(manager->Discover(Berry, s.grade, s.locked), s.counts);
        EXPECT_EQ(Record(Berry), c.record);
    }
    // Set to true so that the check below proves the query resets it, even when the grade is not
    // discovered.
    bool taken = true;
    // Asking is stricter than discovering: Discover takes 0 as grade 1, but here 0 is not found
    // although grade 1 is.
    EXPECT_FALSE(manager->IsDiscovered(Berry, 0, taken));
    EXPECT_FALSE(taken);
    EXPECT_TRUE(manager->IsDiscovered(Berry, 1, taken));
    // The list reads 1, 3, 2, so this is the highest grade and not the one that arrived last.
    EXPECT_EQ(manager->GetMaxDiscoveredLayer(Berry), 3);
    EXPECT_EQ(manager->GetMaxDiscoveredLayer(Jam), 0);
}

TEST_F(Discovery, BoardItemsAreDiscoveredUnlessHiddenAndLockedWhenTheirCoverOpensToOneLayer) {
    game::AMergeContent* hidden = ItemAt(samples::BerryName, 1, 1, 2);
    game::CoverElement* cover = CoverOver(1, 1, 2);
    ItemAt(samples::ShellName, 2, 2, 1);
    // The board is filled before these calls, so the berry is already under its two layers when
    // the manager looks at it.
    manager->ProjectSubscribe();
    manager->Restart({});
    bool taken = true;
    EXPECT_TRUE(manager->IsDiscovered(std::string(samples::ShellName), 1, taken));
    EXPECT_FALSE(taken);
    EXPECT_EQ(manager->GetDiscoveryData(Berry), nullptr) << "an item under two cover layers is hidden";

    // The test sets the layer and then calls the change hook itself. With one layer left the berry
    // can be seen but is not free, so its grade is recorded as locked.
    cover->set_Layer(1);
    cover->OnChangeLayer(1);
    EXPECT_TRUE(manager->IsLocked(Berry, 2));
    // Stops the test here if nothing was raised, because calling back() on an empty vector is
    // undefined.
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), hidden);

    // Seen locked again: counts and is raised again, the record unchanged.
    const size_t before = raised.size();
    cover->OnChangeLayer(1);
    EXPECT_EQ(raised.size(), before + 1);
    EXPECT_TRUE(manager->IsLocked(Berry, 2));

    // After unsubscribing, the same hook call must raise nothing, so the count stays where the
    // previous call left it.
    manager->ProjectUnSubscribe();
    cover->OnChangeLayer(1);
    EXPECT_EQ(raised.size(), before + 1);
}

TEST_F(Discovery, SavedRecordsMergeIntoKnownOnesWithoutLosingWhatIsKnown) {
    // The known record now has 1 free and 3 locked. The saved one adds 2 both as free and as
    // locked, and free wins: the result has 1 and 2 free and only 3 locked.
    manager->Discover(Berry, 1, false);
    manager->Discover(Berry, 3, true);
    const auto saved = game::MergeSaveDiscovered::FromJson(
        R"({"Design":{},"Discovered":[)"
        R"({"Name":"BerryElement","LockedLayers":[2],"Layers":[1,2],"TakenRewards":[1],"IsCompleted":true},)"
        R"({"Name":"JamElement","LockedLayers":[1],"Layers":[],"TakenRewards":[],"IsCompleted":false},)"
        R"({"Name":"","Layers":[1]}]})");
    // The value is dereferenced below, so the test has to stop here when parsing gave none.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), 2u) << "a record without a name is left out";
    manager->ParseSaveData(*saved);
    // The taken reward comes over from the save, while the completed mark keeps the known value,
    // false.
    EXPECT_EQ(Record(Berry),
              R"({"Name":"BerryElement","LockedLayers":[3],"Layers":[1,2],"TakenRewards":[1],"IsCompleted":false})");
    // There was no jam record before, so the saved one is taken over as it is.
    EXPECT_EQ(Record(Jam), R"({"Name":"JamElement","LockedLayers":[1],"Layers":[],"TakenRewards":[],"IsCompleted":false})");

    platform::LogCapture log;
    // Unreadable text gives no value at all, which a caller can tell apart from a valid save with
    // an empty list.
    EXPECT_FALSE(game::MergeSaveDiscovered::FromJson("{not json").has_value());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "cannot be read"));
    EXPECT_FALSE(game::MergeSaveDiscovered::FromJson("").has_value());
}

TEST_F(Discovery, RewardsToTakeFollowDiscoveredFreeGradesOfRewardableItems) {
    EXPECT_FALSE(manager->HasRewardToTake());
    manager->Discover(std::string(samples::CoinsElementName), 1, false);
    manager->Discover(Berry, 2, true);
    EXPECT_FALSE(manager->HasRewardToTake()) << "resources give none; locked grades wait";
    // The free sighting moves grade 2 out of the locked list, and that alone opens its reward.
    manager->Discover(Berry, 2, false);
    EXPECT_TRUE(manager->HasRewardToTake());

    // No rewards spawner on the board: the reward is energy, and the grade is taken.
    manager->CollectRewardAnimated(pool->GetPrefab<game::AMergeContent>(samples::BerryName), 2, 1, nullptr, {0, 0, 0},
                                   "Effects");
    std::vector<std::string> flights;
    // The reward is observed through the entities that carry a resource animation. Each is
    // flattened to type, amount and place, so one comparison proves that there is exactly one
    // flight and that it brings 2 energy.
    for (auto* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities()) {
        const auto* flight = e->collectResourceAnimation();
        flights.push_back(std::to_string(static_cast<int>(flight->resource.type)) + "x" +
                          std::to_string(static_cast<int>(flight->resource.value)) + " " + flight->reason.PlaceIdentifier);
    }
    EXPECT_EQ(flights, std::vector<std::string>{std::to_string(static_cast<int>(game::ResourceType::Energy)) +
                                                "x2 DiscoveryManager"});
    // Starts as false, so the true below must come from the record.
    bool taken = false;
    EXPECT_TRUE(manager->IsDiscovered(Berry, 2, taken));
    EXPECT_TRUE(taken);
    EXPECT_FALSE(manager->HasRewardToTake());
    EXPECT_FALSE(manager->TakeReward(Jam, 1)) << "no record, nothing to take";
}

TEST_F(Discovery, ACompletedCollectionPaysItsGemsOnceAcrossASaveAndReload) {
    // The balance is compared with this starting value, so the test does not depend on how many
    // gems a player begins with.
    const int32_t gems = game::ContextsResources::Gems();
    EXPECT_FALSE(manager->CompleteCollection(Berry)) << "nothing discovered yet";
    EXPECT_EQ(game::ContextsResources::Gems(), gems);

    for (int32_t grade = 1; grade <= samples::BerryGrades; ++grade) manager->Discover(Berry, grade, false);
    EXPECT_TRUE(manager->HasRewardToTakeInCollection(Berry)) << "berry rewards are open";
    // Takes all berry rewards, so that a remaining reward in the collection could only come from
    // the jam or from completion.
    for (int32_t grade = 1; grade <= samples::BerryGrades; ++grade) manager->TakeReward(Berry, grade);
    EXPECT_FALSE(manager->HasRewardToTakeInCollection(Berry)) << "the jam is not discovered yet";
    for (int32_t grade = 1; grade <= samples::JamGrades; ++grade) manager->Discover(Jam, grade, false);
    for (int32_t grade = 1; grade <= samples::JamGrades; ++grade) manager->TakeReward(Jam, grade);
    // All single rewards are taken by now, so what is left to take is the completion itself.
    EXPECT_TRUE(manager->HasRewardToTakeInCollection(Berry)) << "every element shows its top grade";

    ASSERT_TRUE(manager->CompleteCollection(Berry));
    // The balance has grown by one gem for each berry and jam grade.
    EXPECT_EQ(game::ContextsResources::Gems(), gems + samples::BerryGrades + samples::JamGrades);
    EXPECT_TRUE(manager->IsCompleted(Berry));
    EXPECT_EQ(manager->GetCompletedCollectionsCount(), 1);
    EXPECT_FALSE(manager->HasRewardToTakeInCollection(Berry));
    // The completed mark blocks a second payment, and the balance check at the end would show one.
    EXPECT_FALSE(manager->CompleteCollection(Berry));

    // The scene goes and comes back: the new manager reads the merge save.
    platform::GameObject::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(DiscoveryManager::SharedInstance(), nullptr);
    manager = MakeManager();
    ASSERT_EQ(DiscoveryManager::SharedInstance(), manager);
    // The new manager was given no records by the test, so the mark can only come from the merge
    // data written by the first one.
    EXPECT_TRUE(manager->IsCompleted(Berry));
    EXPECT_FALSE(manager->CompleteCollection(Berry));
    EXPECT_EQ(game::ContextsResources::Gems(), gems + samples::BerryGrades + samples::JamGrades);
}

TEST_F(Discovery, ASecondManagerGivesWayToTheFirst) {
    // SetUp has already made the first manager, so this one arrives while the shared instance is
    // taken and must not replace it.
    auto second = platform::GameObject::Create("Second")->AddComponent<DiscoveryManager>();
    EXPECT_EQ(DiscoveryManager::SharedInstance(), manager);
    (void)second;
}

}  // namespace
}  // namespace merge_test
