// Every scene loop's system tree as the game builds it: the whole listing, nested groups with
// their systems, pinned in tests/data/loops/scene_trees.txt (MORV_UPDATE_GOLDEN=1 rewrites it),
// and each tree's entries checked share by share against the subsystem that owns them, so a system
// moved out of its place, or a subsystem whose systems never arrived, shows by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/harness/TestRuntime.h"
#include "services_startup/StartScreenLoop.h"
#include "tests/support/SourceFiles.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "world_loops/AutoTestSlot.h"
#include "world_loops/MergeLoop.h"
#include "world_loops/MetaEventsLoop.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"

namespace {

using Names = std::vector<std::string>;

using test_support::SourcePath;

// One subsystem's share of a tree: consecutive entries that it owns (subsystems numbered as the
// game's folders are: 1 core, 4 world, 5 ui, 7 world_ui, 9 services, 10 activities, 13 tools).
struct Share {
    int subsystem;
    Names entries;
};

struct Loop {
    std::string name;
    const game::SystemsTree* tree;
    std::set<int> subsystems;  // every subsystem that adds systems to this tree
    std::vector<Share> shares;  // the tree's entries, in their order
};

class SceneTrees : public ::testing::Test {
protected:
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        // The executables fill the location's walkthrough slot at start-up; so does this build.
        before = game::GetAutoTestSystemFactory();
        game::walkthrough::InstallAutoTestSystem();
    }
    void TearDown() override { game::SetAutoTestSystemFactory(before); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    game::AutoTestSystemFactory before = nullptr;
};

TEST_F(SceneTrees, EachLoopHoldsItsSubsystemsSystemsInOrder) {
    auto start = game::StartScreenLoop::CreateSystems(contexts, {}, {}, {});
    auto world = game::WorldLoop::CreateSystems(contexts, nullptr, "Mansion");
    game::MergeLoop merge;
    auto board = merge.CreateSystems(contexts);
    auto events = game::MetaEventsLoop::CreateSystems(contexts);

    const Loop loops[] = {
        {"Start screen",
         start.get(),
         {5, 9},
         {{9,
           {"InitializePlayerDataSystem", "InitializeNetworkFeature", "InitializePluginsSystem",
            "FirstLaunchInitializeSystem", "InitializeLoadScreenSystem", "InitializeLoadSystem",
            "LoadGameSceneSystems"}},
          {5, {"HudUpdateSystem"}},
          {9, {"SaveDataSystem"}},
          {5, {"BackButtonSystem"}},
          {9, {"InAppUpdateSystem"}}}},
        {"World loop",
         world.get(),
         {4, 5, 7, 9, 10, 13},
         {{9,
           {"InitializePlayerDataSystem", "InitializePlayerStatisticsSystem", "CooldownSystem",
            "InitializeLoadScreenSystem", "InitializePluginsSystem", "EnergySystem", "CollectResourceRemoteSystem"}},
          {5, {"ResourceAnimationCollectorSystem"}},
          {9, {"SaveDataSystem"}},
          {7, {"InputFeature"}},
          {10, {"ShopFeature"}},
          {4, {"BuildingFeature", "CharactersFeature", "NavigationBlockSystem", "QuestsStatesSystem", "GameTriggerSystem"}},
          {9, {"LevelUpSystem"}},
          {4, {"QuestHintSystem", "InteractiveControlSystem"}},
          {13, {"AutoTestSystem"}},
          {5, {"TutorialSystem"}},
          {9, {"MetaReloadSystem"}},
          {5, {"HudUpdateSystem"}},
          {7, {"CollectionSystem"}},
          {4, {"GraphicQualitySystem", "IndicatorsFeature"}},
          {9, {"ExternalFeature"}},
          {10, {"ActivitiesFeature", "StatisticSystem", "StatisticCleanUpSystem"}}}},
        {"MergeLoop",
         board.get(),
         {1, 4, 5, 7, 9, 10},
         {{9,
           {"InitializeLoadScreenSystem", "InitializePlayerDataSystem", "CollectResourceRemoteSystem", "EnergySystem",
            "CooldownSystem"}},
          {5, {"HudUpdateSystem", "ResourceAnimationCollectorSystem", "TutorialSystem"}},
          {9, {"SaveDataSystem", "LevelUpSystem"}},
          {10, {"ShopFeature"}},
          {9, {"InitializePluginsSystem"}},
          {4, {"BackButtonForMergeSystem"}},
          {10, {"DailyBonusCooldownSystem", "OffersStatusSystem", "OfferForceOpenSystem"}},
          {4, {"GameTriggerSystem", "MetaOrdersSystem"}},
          {7, {"CollectionSystem"}},
          {10, {"StatisticSystem", "DailyTasksSystem", "OfferActionSystem", "OneTimeSpawnerOrderSystem"}},
          {1, {"ActivitiesEventSystems"}},
          {10, {"DecorationTaskSystem", "StatisticCleanUpSystem"}}}},
        {"MetaEventsLoop", events.get(), {1}, {{1, {"MetaDataEventSystems"}}}},
    };

    std::string listing;
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.name);
        ASSERT_NE(loop.tree, nullptr);
        EXPECT_EQ(loop.tree->name(), loop.name);
        const Names names = loop.tree->SystemNames();
        std::set<int> present;
        size_t at = 0;
        for (const Share& share : loop.shares) {
            for (const std::string& expected : share.entries) {
                SCOPED_TRACE("subsystem " + std::to_string(share.subsystem) + ", entry " + std::to_string(at + 1));
                ASSERT_LT(at, names.size()) << expected << " is missing at the tree's end";
                EXPECT_EQ(names[at], expected);
                if (loop.tree->IsBuilt(at)) {
                    present.insert(share.subsystem);
                } else {
                    ADD_FAILURE() << expected << " keeps an empty slot";
                }
                ++at;
            }
        }
        EXPECT_EQ(names.size(), at) << "entries after the last expected one";
        EXPECT_EQ(present, loop.subsystems);
        const std::string tree = loop.tree->Describe();
        EXPECT_EQ(tree.find("(empty)"), std::string::npos) << "a nested group keeps an empty slot:\n" << tree;
        listing += (listing.empty() ? "" : "\n") + tree;
    }

    // A group is found by the name it is listed under, at any depth; the app prints the
    // location's activities from it.
    const game::SystemsTree* activities = world->Group("Activities systems");
    ASSERT_NE(activities, nullptr);
    EXPECT_EQ(activities->SystemNames().front(), "OneTimeSpawnerSystem");
    EXPECT_NE(start->Group("Initialize Network feature"), nullptr);
    EXPECT_EQ(world->Group("ActivitiesFeature"), nullptr) << "looked up by its listed name, not its entry";
    EXPECT_EQ(board->Group("Activities systems"), nullptr);

    const std::string golden = "tests/data/loops/scene_trees.txt";
    if (std::getenv("MORV_UPDATE_GOLDEN")) std::ofstream(SourcePath(golden), std::ios::binary) << listing;
    EXPECT_EQ(listing, test_support::ReadSourceText(golden));
}

}  // namespace
