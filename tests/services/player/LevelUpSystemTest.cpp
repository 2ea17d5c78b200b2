// The level-up over the player-level table: one level per frame with its statistic action and
// analytics record, a window per level run in level order (each one granting its own rewards),
// the review prompt after level 2, the top level, rows that need no experience, the direct grant
// of the automatic test player and the catch-up of ungranted levels after a restart.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/generated/InputContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "services/player/LevelUpSystem.h"
#include "tests/services/analytics/AnalyticsRecorder.h"

namespace {

using game::LevelUpSystem;
using game::PlayerLevelData;
using game::ResourceType;
using BuilderBase = game::IRewardWindowBuilder;

// A reward window that shows nothing: it records what it was asked for, and Collect grants the
// list as the window would and completes.
class FakeRewardWindow final : public BuilderBase {
public:
    explicit FakeRewardWindow(game::ResourceList list) : BuilderBase(list), list_(std::move(list)) {}
    void Collect() {
        auto contexts = game::Contexts::sharedInstance();
        if (CanGrant())
            for (const game::Resource& r : list_.elements) game::ContextsResources::AddResource(*contexts, r, list_.Info);
        Complete();
    }
    const game::ResourceList& list() const { return list_; }

private:
    game::ResourceList list_;
};

platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    config.onStart = [] { platform::SceneManager::RegisterScene("Mansion", [] {}); };
    return config;
}

class LevelUpSystemTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime{Config()};
    std::vector<platform::Ref<FakeRewardWindow>> windows;

    void SetUp() override { Start(); }

    // A run's start: the location scene, the table (rows 1 to 3; 4 is the top level), the window
    // factory and the profile at level 1.
    void Start() {
        windows.clear();
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
        Contexts().shared()->SetLoading(nullptr);
        auto table = platform::MakeRef<game::PlayerLevelsConfigData>();
        for (int32_t level = 1; level <= 3; ++level) {
            PlayerLevelData& row = table->levels[level];
            row.Level = level;
            row.Experience = level * 10;
            row.Rewards.elements.emplace_back(ResourceType::Coin, 100.0 * level);
            if (level == 2) row.Rewards.elements.emplace_back(ResourceType::Gem, 5.0);
        }
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, table);
        game::InstallPlayerLevelConfigs();
        Contexts().gameUI()->rewardWindowBuilderFactory = [this](const game::ResourceList& list) {
            windows.push_back(platform::MakeRef<FakeRewardWindow>(list));
            return windows.back();
        };
        Data().Init();
    }
    void SetProfile(int32_t level, int32_t lastRewardLevel, int32_t experience) {
        Data().ReplaceCoins(0);
        Data().ReplaceGems(0);
        Data().ReplaceLevel(level);
        Data().ReplaceLastRewardLevel(lastRewardLevel);
        Data().ReplaceExperience(experience);
    }
    static game::Contexts& Contexts() { return *game::Contexts::sharedInstance(); }
    static game::PlayerDataContext& Data() { return *Contexts().playerData(); }
    static int32_t Level() { return Data().level()->value; }
    static int32_t LastRewardLevel() { return Data().lastRewardLevel()->value; }
    static int32_t Coins() { return Data().coins()->value; }
    static int LevelUpActions() {
        int count = 0;
        for (game::PlayerDataEntity* e : Data().GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
            if (e->action()->type == game::ActionType::LevelUp && e->isStatistic() && e->action()->data.Count == 1)
                ++count;
        return count;
    }
    // A frame of the system, then time for the deferred windows.
    void Frame(LevelUpSystem& system, double seconds = 0.0) {
        system.Execute();
        runtime.Step();
        if (seconds > 0) runtime.StepSeconds(seconds);
    }
    bool HasRateApp() { return Contexts().input()->hasRateApp() && Contexts().input()->rateApp()->value; }
};

TEST_F(LevelUpSystemTest, TwoLevelsRiseOnTwoFramesAndEachWindowGrantsItsOwnRewards) {
    analytics_test::AnalyticsRecorder recorder;
    SetProfile(1, 1, 0);
    LevelUpSystem system(game::Contexts::sharedInstance());
    Data().ReplaceExperience(35);  // enough for level 1 (10) and level 2 (20)
    Frame(system);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Data().experience()->Exp, 25);
    EXPECT_EQ(LevelUpActions(), 1);
    Frame(system);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Data().experience()->Exp, 5);
    EXPECT_EQ(LevelUpActions(), 2);
    Frame(system);
    EXPECT_EQ(Level(), 3) << "5 of 30 is not enough";

    const auto events = recorder.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "new_level");
    EXPECT_EQ(events[0].Get("new_level"), "2");
    EXPECT_EQ(events[0].Get("reward_id"), "Coin_100");
    EXPECT_EQ(events[1].Get("new_level"), "3");
    EXPECT_EQ(events[1].Get("reward_id"), "Coin_200/Gem_5");

    // The first level's window runs first; the second waits until it has completed.
    runtime.StepSeconds(5);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->opened());
    EXPECT_EQ(windows[0]->token(), "gui/NewLevelTitle");
    EXPECT_EQ(windows[0]->windowType(), game::WindowType::LevelUp);
    EXPECT_EQ(windows[0]->list().Info.Category, game::ResourceInfoCategory::LevelUpReward);
    EXPECT_EQ(windows[0]->list().Info.PlaceIdentifier, "LevelUp");
    EXPECT_EQ(windows[0]->list().elements.size(), 1u);
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued("LevelUp2"));
    windows[0]->Collect();
    EXPECT_EQ(LastRewardLevel(), 2) << "the level whose rewards were granted, not the current one";
    EXPECT_EQ(Coins(), 100);

    runtime.StepSeconds(5);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->list().elements.size(), 2u);
    windows[1]->Collect();
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Data().gems()->value, 5);
    EXPECT_EQ(LastRewardLevel(), 3);

    // Leaving level 2 queues the review prompt after the window; leaving level 1 did not.
    EXPECT_FALSE(HasRateApp());
    runtime.StepSeconds(5);
    EXPECT_TRUE(HasRateApp());
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("RateApp"));
    runtime.StepSeconds(5);
    EXPECT_EQ(windows.size(), 2u) << "one window per level";
}

// A window that ends without granting (its request dropped, or destroyed) grants nothing and
// comes again, still ahead of the next level's.
TEST_F(LevelUpSystemTest, ADroppedWindowComesAgainAheadOfHigherLevels) {
    SetProfile(1, 1, 0);
    LevelUpSystem system(game::Contexts::sharedInstance());
    Data().ReplaceExperience(30);
    Frame(system);
    Frame(system, 5);
    ASSERT_EQ(windows.size(), 1u);
    windows[0]->Drop();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(LastRewardLevel(), 1);
    runtime.StepSeconds(5);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1]->list().elements.size(), 1u) << "level 2's window again";
    windows[1]->Collect();
    runtime.StepSeconds(5);
    ASSERT_EQ(windows.size(), 3u);
    windows[2]->Collect();
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(LastRewardLevel(), 3);
}

TEST_F(LevelUpSystemTest, OnlyLeavingLevelTwoAsksForAReview) {
    for (int32_t level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        runtime.Restart();
        Start();
        SetProfile(level, level, 0);
        LevelUpSystem system(game::Contexts::sharedInstance());
        Data().ReplaceExperience(level * 10);
        Frame(system, 5);
        ASSERT_EQ(windows.size(), 1u);
        windows[0]->Collect();
        runtime.StepSeconds(5);
        EXPECT_EQ(HasRateApp(), level == 2);
        EXPECT_EQ(LastRewardLevel(), level + 1);
    }
}

TEST_F(LevelUpSystemTest, NoLevelUpWithoutARowOrFromARowThatNeedsNoExperience) {
    // The top level, whatever the experience.
    SetProfile(4, 4, 100000);
    LevelUpSystem system(game::Contexts::sharedInstance());
    Frame(system, 5);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(LevelUpActions(), 0);
    EXPECT_FLOAT_EQ(LevelUpSystem::GetProgressCoeff(), 1.0f);

    // A row that needs no experience would be left at once, one level per frame.
    platform::Ref<game::PlayerLevelsConfigData> table;
    ASSERT_TRUE(game::RemoteConfigs::TryGetConfigByType(game::ConfigType::PlayerLevelConfig, table));
    table->levels[1].Experience = 0;
    table->levels[2].Experience = -5;
    for (int32_t level : {1, 2}) {
        Data().ReplaceLevel(level);
        Data().ReplaceExperience(3);
        Frame(system);
        Data().ReplaceExperience(4);
        Frame(system, 3);
        EXPECT_EQ(Level(), level);
        EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Warning,
                                                "the player level " + std::to_string(level) + " needs no experience"),
                  1);
    }
    EXPECT_TRUE(windows.empty());

    // No table at all.
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, nullptr);
    Data().ReplaceLevel(1);
    Data().ReplaceExperience(50);
    Frame(system);
    EXPECT_EQ(Level(), 1);
    EXPECT_FLOAT_EQ(LevelUpSystem::GetProgressCoeff(), 1.0f);
}

TEST_F(LevelUpSystemTest, TheAutomaticTestPlayerIsGrantedWithoutAWindow) {
    SetProfile(1, 1, 0);
    Contexts().metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    LevelUpSystem system(game::Contexts::sharedInstance());
    Data().ReplaceExperience(10);
    Frame(system, 5);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(LastRewardLevel(), 2);
    EXPECT_TRUE(windows.empty());
}

// The game ended with two level-up windows still waiting: the next start grants both rows once,
// in order, without a window, and a later construction in the same run grants nothing more.
TEST_F(LevelUpSystemTest, ARestartGrantsEveryUngrantedLevelOnce) {
    SetProfile(1, 1, 0);
    {
        LevelUpSystem system(game::Contexts::sharedInstance());
        Data().ReplaceExperience(30);
        Frame(system);
        Frame(system);
        ASSERT_EQ(Level(), 3);
        ASSERT_TRUE(windows.empty()) << "the windows wait a frame";
    }
    const int32_t level = Level();
    const int32_t lastRewardLevel = LastRewardLevel();
    ASSERT_EQ(lastRewardLevel, 1);

    runtime.Restart();
    Start();
    EXPECT_FALSE(LevelUpSystem::FirstInitialized());
    SetProfile(level, lastRewardLevel, 0);
    LevelUpSystem system(game::Contexts::sharedInstance());
    EXPECT_TRUE(LevelUpSystem::FirstInitialized());
    EXPECT_EQ(Coins(), 300) << "rows 1 and 2";
    EXPECT_EQ(Data().gems()->value, 5);
    EXPECT_EQ(LastRewardLevel(), 3);
    LevelUpSystem again(game::Contexts::sharedInstance());
    Frame(again, 5);
    EXPECT_EQ(Coins(), 300);
    EXPECT_TRUE(windows.empty());
}

TEST_F(LevelUpSystemTest, ProgressIsTheShareOfTheCurrentRow) {
    SetProfile(2, 2, 5);
    EXPECT_FLOAT_EQ(LevelUpSystem::GetProgressCoeff(), 0.25f);
    // Core's level lookup reads the same table.
    platform::Ref<PlayerLevelData> row;
    ASSERT_TRUE(game::ContextsResources::TryGetCurrentLevelData(Contexts(), row));
    EXPECT_EQ(row->Experience, 20);
    Data().ReplaceLevel(4);
    EXPECT_FALSE(game::ContextsResources::TryGetCurrentLevelData(Contexts(), row)) << "the top level has no row";
}

// A window that will never come (not configured, not a reward window, no manager) must not hold
// its rewards, nor the higher levels, for the rest of the run; nor may one dropped again and
// again. Either way the rewards are granted directly once, and the next level's window follows.
TEST_F(LevelUpSystemTest, AWindowThatCannotComeGrantsItsRowDirectlyAndTheNextLevelGoesOn) {
    struct Case {
        const char* name;
        std::vector<game::WindowDrop> drops;
    };
    const std::vector<Case> cases = {
        {"dropped for good", {game::WindowDrop::Permanent}},
        {"dropped three times", {game::WindowDrop::Transient, game::WindowDrop::Transient, game::WindowDrop::Transient}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Restart();
        Start();
        SetProfile(1, 1, 0);
        LevelUpSystem system(game::Contexts::sharedInstance());
        Data().ReplaceExperience(30);
        Frame(system);
        Frame(system, 5);
        for (size_t i = 0; i < c.drops.size(); ++i) {
            ASSERT_EQ(windows.size(), i + 1);
            EXPECT_EQ(windows[i]->list().elements.size(), 1u) << "level 2's window";
            EXPECT_EQ(Coins(), 0);
            windows[i]->Drop(c.drops[i]);
            runtime.StepSeconds(5);
        }
        EXPECT_EQ(Coins(), 100) << "row 1 granted without its window";
        EXPECT_EQ(LastRewardLevel(), 2);
        EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "cannot be shown"), 1);
        ASSERT_EQ(windows.size(), c.drops.size() + 1);
        EXPECT_EQ(windows.back()->list().elements.size(), 2u) << "level 3's window";
        windows.back()->Collect();
        EXPECT_EQ(Coins(), 300);
        EXPECT_EQ(LastRewardLevel(), 3);
    }
}

// A lower row whose waiter is gone (the activities reset with a profile reload) still holds the
// higher levels back and comes again first; and while it waits, no grant of a higher row lets the
// catch-up skip it.
TEST_F(LevelUpSystemTest, ALowerRowThatLostItsWaiterComesAgainFirstAndIsNeverSkipped) {
    SetProfile(1, 1, 0);
    LevelUpSystem system(game::Contexts::sharedInstance());
    Data().ReplaceExperience(10);
    Frame(system);
    ASSERT_TRUE(game::ActivitiesHelper::IsQueued("LevelUp1"));
    game::ActivitiesHelper::ResetActivities();
    Data().ReplaceExperience(20);
    Frame(system, 5);
    ASSERT_EQ(Level(), 3);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->list().elements.size(), 1u) << "row 1 first";
    windows[0]->Collect();
    EXPECT_EQ(LastRewardLevel(), 2);
    runtime.StepSeconds(5);
    ASSERT_EQ(windows.size(), 2u);
    windows[1]->Collect();
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(LastRewardLevel(), 3);

    // Row 3 granted directly while row 2's window is still up: the saved mark stays at row 2.
    runtime.Restart();
    Start();
    SetProfile(2, 2, 0);
    LevelUpSystem again(game::Contexts::sharedInstance());
    Data().ReplaceExperience(20);
    Frame(again, 5);
    ASSERT_EQ(windows.size(), 1u);
    Contexts().metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    Data().ReplaceExperience(30);
    Frame(again);
    ASSERT_EQ(Level(), 4);
    EXPECT_EQ(Coins(), 300) << "row 3 granted directly";
    EXPECT_EQ(LastRewardLevel(), 2) << "row 2 is not granted yet";
    windows[0]->Collect();
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(LastRewardLevel(), 4);
}

}  // namespace
