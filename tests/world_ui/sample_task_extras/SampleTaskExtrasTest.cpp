// The sample data the task window's neighbours run on: every template has what its fields need
// and its window type is configured; the level window shows a sample level through the window
// manager; the update window closes from its button; the level rows, the chores table the game
// registers (over the day its daily-tasks system starts) and the found-box kind's price answer
// as the windows and views read them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleIndicators.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "merge/config/MergeConfigTables.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/ChoresDay.h"
#include "testkit/WindowScene.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/DecorationIndicator.h"
#include "world_ui/tasks/LevelInfoWindow.h"
#include "world_ui/tasks/OpenHyperlink.h"
#include "activities/TaskActivityModels.h"
#include "world_ui/tasks/UpdateConfirmWindow.h"

namespace {

namespace samples = game::samples;
using game::Resource;
using game::ResourceType;
using game::WindowType;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

class SampleTaskExtras : public ::testing::Test {
protected:
    SampleTaskExtras() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            samples::RegisterSampleWindows();
            samples::RegisterSampleTaskExtras();
            samples::RegisterSampleIndicators();
        };
        return config;
    }

    void SetUp() override {
        // The texts first: the templates take them when first built.
        samples::AddSampleTaskExtraTerms(game::LocalizationHelper::DefaultTermTable());
        contexts = testkit::StartContexts();
        samples::BuildSampleHud(contexts);
        config = samples::SampleWindowsConfig();
        samples::AddSampleTaskExtraWindows(config);
        controller = game::WindowsController::Create(config);
    }
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    template <class T>
    Handle<T> Open(WindowType type) {
        game::IWindow* shown = testkit::ShowWindow(*controller, runtime, type);
        return Handle<T>(dynamic_cast<T*>(shown));
    }
    void Close(WindowType type) {
        controller->Hide(type);
        runtime.StepSeconds(0.5);
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    game::WindowsConfig config;
    Handle<game::WindowsController> controller;
};

// Every template this sample adds, with what a show would trip over if it were missing.
TEST_F(SampleTaskExtras, EveryTemplateBuildsWithWhatItsFieldsNeed) {
    struct Case {
        std::string_view name;
        std::function<void(const Handle<GameObject>&)> check;
    };
    const Case cases[] = {
        {samples::LevelInfoWindowName,
         [](const Handle<GameObject>& root) {
             auto window = root->GetComponent<game::LevelInfoWindow>();
             ASSERT_TRUE(window);
             EXPECT_EQ(window->ID, samples::LevelInfoWindowName);
             EXPECT_TRUE(window->levelProgressFiller);
             EXPECT_EQ(window->levelProgressFiller->type, platform::Image::Type::Filled);
             EXPECT_TRUE(window->_currentLevel);
             EXPECT_TRUE(window->_levelProgressCounter);
             EXPECT_TRUE(window->_noMoreLevels);
             ASSERT_EQ(window->_rewards.size(), static_cast<size_t>(samples::LevelInfoRewardSlots));
             for (const auto& slot : window->_rewards) {
                 EXPECT_TRUE(slot.root);
                 EXPECT_TRUE(slot.icon);
             }
         }},
        {samples::UpdateConfirmWindowName,
         [](const Handle<GameObject>& root) {
             auto window = root->GetComponent<game::UpdateConfirmWindow>();
             ASSERT_TRUE(window);
             EXPECT_EQ(window->ID, samples::UpdateConfirmWindowName);
             EXPECT_FALSE(window->ClosableByBack()) << "only its button may close it";
             EXPECT_TRUE(window->confirmButton);
             auto links = root->GetComponentsInChildren<game::OpenHyperlink>(true);
             ASSERT_EQ(links.size(), 1u);
             ASSERT_TRUE(links[0]->label);
             ASSERT_EQ(links[0]->label->links.size(), 1u);
             EXPECT_TRUE(game::OpenHyperlink::IsOpenableAddress(links[0]->label->links[0].id))
                 << links[0]->label->links[0].id;
         }},
        {samples::DecorationIndicatorName,
         [](const Handle<GameObject>& root) {
             auto marker = root->GetComponent<game::DecorationIndicator>();
             ASSERT_TRUE(marker);
             EXPECT_EQ(marker->indicatorType, game::IndicatorType::Decoration);
             EXPECT_FALSE(marker->InViewport());
             EXPECT_TRUE(root->GetComponent<platform::Button>());
             EXPECT_TRUE(marker->root);
             EXPECT_TRUE(marker->scaleRoot);
             ASSERT_TRUE(marker->_animator);
             EXPECT_TRUE(marker->_animator->runtimeAnimatorController());
             int found = 0;
             for (const game::IndicatorSetting& setting : samples::SampleIndicatorSettings()) {
                 if (setting.Type != game::IndicatorType::Decoration) continue;
                 ++found;
                 EXPECT_EQ(setting.Prefab, root);
             }
             EXPECT_EQ(found, 1) << "the decoration marker has one setting";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<GameObject> root = platform::Content::GetTemplate(c.name);
        ASSERT_TRUE(root);
        c.check(root);
    }
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

TEST_F(SampleTaskExtras, EachWindowTypeIsConfiguredOnceOverItsTemplate) {
    const std::pair<WindowType, const char*> windows[] = {
        {WindowType::LevelInfoWindow, samples::LevelInfoWindowName},
        {WindowType::UpdateConfirmWindow, samples::UpdateConfirmWindowName},
    };
    for (const auto& [type, name] : windows) {
        SCOPED_TRACE(name);
        int found = 0;
        for (const game::WindowProperties& p : config.windows) {
            if (p.type != type) continue;
            ++found;
            EXPECT_EQ(p.name, name);
            EXPECT_EQ(p.assetReference.key, name);
            EXPECT_TRUE(platform::Content::Contains(p.assetReference.key));
        }
        EXPECT_EQ(found, 1);
    }
}

// Through the window manager, over the sample table: a level on the way, a level whose rewards
// fill more slots, a level done and a level past the table. (The tool rewards of levels 3 on
// have their icons from the board, which is not loaded here.)
TEST_F(SampleTaskExtras, TheLevelWindowShowsASampleLevel) {
    struct Case {
        const char* name;
        int32_t level;
        int32_t experience;
        const char* counter;
        float fill;
        int activeSlots;
        bool noMoreLevels;
    };
    const Case cases[] = {
        {"level 1 under way", 1, 125, "125/250", 0.5f, 1, false},
        {"level 2 with coins and gems", 2, 125, "125/500", 0.25f, 2, false},
        {"level 2 done", 2, 500, "500/500", 1.0f, 2, false},
        {"past the table", samples::SampleLevelCount + 1, 30, "100/100", 1.0f, 0, true},
    };
    game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, samples::BuildSamplePlayerLevels());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        contexts->playerData()->ReplaceLevel(c.level);
        contexts->playerData()->ReplaceExperience(c.experience);
        auto window = Open<game::LevelInfoWindow>(WindowType::LevelInfoWindow);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->_currentLevel->text(), std::to_string(c.level));
        EXPECT_EQ(window->_levelProgressCounter->text(), c.counter);
        EXPECT_EQ(window->_noMoreLevels->activeSelf(), c.noMoreLevels);
        int active = 0;
        for (const auto& slot : window->_rewards) active += slot.root->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.activeSlots);
        runtime.StepSeconds(1.1);
        EXPECT_FLOAT_EQ(window->levelProgressFiller->fillAmount(), c.fill);
        Close(WindowType::LevelInfoWindow);
    }
    auto window = Open<game::LevelInfoWindow>(WindowType::LevelInfoWindow);
    ASSERT_TRUE(window);
    auto labels = window->gameObject()->GetComponentsInChildren<platform::TextLabel>(true);
    bool titled = false;
    for (const auto& label : labels) titled = titled || label->text() == "Your level";
    EXPECT_TRUE(titled) << "the title takes its term";
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Every row the windows and the merge orders read: a target that grows, a reward, and the
// tools' rows kept; rows already in a table keep their merge fields.
TEST_F(SampleTaskExtras, TheLevelRowsHaveGrowingTargetsAndRewards) {
    auto levels = samples::BuildSamplePlayerLevels();
    int32_t previous = 0;
    for (int32_t level = 1; level <= samples::SampleLevelCount; ++level) {
        SCOPED_TRACE(level);
        const game::PlayerLevelData* row = levels->Levels().Find(level);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Level, level);
        EXPECT_GT(row->Experience, previous);
        previous = row->Experience;
        EXPECT_FALSE(row->Rewards.elements.empty());
    }
    int tools = 0;
    for (const auto& row : levels->levels)
        for (const Resource& reward : row.Value.Rewards.elements) {
            tools += reward.type == ResourceType::MergeTool ? 1 : 0;
            EXPECT_LE(row.Value.Level, samples::SampleLevelCount) << "a tool's level has a target";
        }
    EXPECT_GT(tools, 0);

    game::PlayerLevelsConfigData merge;
    merge.levels[1].MaxOrdersCount = 3;
    merge.levels[1].AvailableSpawners = "BerrySpawner";
    samples::AddSampleLevelRows(merge);
    EXPECT_EQ(merge.levels[1].MaxOrdersCount, 3);
    EXPECT_EQ(merge.levels[1].AvailableSpawners, "BerrySpawner");
    EXPECT_EQ(merge.levels[1].Experience, samples::SampleLevelExperienceStep);
}

// The root's progression tables: a loot box among the level rewards that the loot-box table
// knows, the energy restore period, and a table the root already has left alone.
TEST_F(SampleTaskExtras, TheProgressionTablesFitTogether) {
    game::RemoteConfigs root;
    auto ownLevels = platform::MakeRef<game::PlayerLevelsConfig>();
    root.configs.push_back(ownLevels);
    samples::AddSampleProgressionTables(root);
    samples::AddSampleProgressionTables(root);
    ASSERT_EQ(root.configs.size(), 3u) << "each kind once";
    platform::Ref<game::PlayerLevelsConfigData> levels;
    ASSERT_TRUE(root.TryGetRemoteConfigByType(game::ConfigType::PlayerLevelConfig, levels));
    EXPECT_EQ(levels, ownLevels->config);

    game::RemoteConfigs fresh;
    samples::AddSampleProgressionTables(fresh);
    platform::Ref<game::LootBoxConfigData> boxes;
    platform::Ref<game::MergeConfigData> merge;
    ASSERT_TRUE(fresh.TryGetRemoteConfigByType(game::ConfigType::PlayerLevelConfig, levels));
    ASSERT_TRUE(fresh.TryGetRemoteConfigByType(game::ConfigType::LootBoxes, boxes));
    ASSERT_TRUE(fresh.TryGetRemoteConfigByType(game::ConfigType::Merge, merge));
    EXPECT_EQ(merge->EnergyRestoreCooldownSeconds, 120);
    int lootBoxes = 0;
    for (const auto& row : levels->levels)
        for (const Resource& reward : row.Value.Rewards.elements) {
            if (reward.type != ResourceType::LootBox) continue;
            ++lootBoxes;
            EXPECT_TRUE(boxes->Boxes.ContainsKey(reward.id)) << reward.id;
        }
    EXPECT_EQ(lootBoxes, 1);
}

TEST_F(SampleTaskExtras, TheUpdateWindowClosesFromItsButton) {
    auto window = Open<game::UpdateConfirmWindow>(WindowType::UpdateConfirmWindow);
    ASSERT_TRUE(window);
    int hidden = 0;
    window->OnHiddenAction += [&hidden] { ++hidden; };
    window->confirmButton->Press();
    runtime.StepSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(controller->IsWindowActive(WindowType::UpdateConfirmWindow));
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// The chores table the game registers, found where the chore views look, answers for every chore
// of the day its daily-tasks system starts.
TEST_F(SampleTaskExtras, TheDailyTasksTableAnswersForEveryChoreOfTheDay) {
    contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
    std::unique_ptr<game::DailyTasksSystem> days;
    ASSERT_TRUE(testkit::StartSampleChoresDay(contexts, days));
    platform::Ref<game::IDailyTasksConfig> chores;
    ASSERT_TRUE(game::RemoteConfigs::TryGetConfigByType(game::ConfigType::DailyTasks, chores));
    ASSERT_TRUE(chores);

    game::DailyTasksTrackable day = *game::TrackableConfig::Saved(*contexts)->DailyTasks;
    for (const game::DailyTaskTrackable& task : day.Tasks) {
        SCOPED_TRACE(task.ID);
        EXPECT_NE(task.Type, game::ActionType::None);
        EXPECT_FALSE(task.IsCompleted);
        EXPECT_FALSE(chores->GetDescription(task.Character, task.ID).empty()) << "the description has its text";
        ASSERT_TRUE(chores->CharacterIcon(task.Character));
        ASSERT_TRUE(chores->CharacterIconBig(task.Character));
        EXPECT_NE(chores->CharacterIcon(task.Character)->name, chores->CharacterIconBig(task.Character)->name);
        EXPECT_NE(game::LocalizationHelper::GetStringByToken("characters/" + task.Character), "characters/" + task.Character);
    }
    // The first day's chores: 80, 150 and 60 souls.
    const std::vector<Resource> reward{Resource(ResourceType::Souls, 290)};
    EXPECT_EQ(chores->GetCommonReward(day), reward);

    // A chore the table does not hold: no text, no portrait, nothing added to the reward.
    game::DailyTaskTrackable stranger;
    stranger.Character = "Nobody";
    stranger.ID = "merge_five";
    EXPECT_EQ(chores->GetDescription(stranger.Character, stranger.ID), "");
    EXPECT_FALSE(chores->CharacterIcon(stranger.Character));
    day.Tasks.push_back(stranger);
    EXPECT_EQ(chores->GetCommonReward(day), reward);
}

TEST_F(SampleTaskExtras, TheFoundBoxKindPricesTheRemainingMinutesRoundedUp) {
    auto variant = samples::BuildSampleBoxVariant();
    EXPECT_EQ(variant->MignonConditions(), (std::vector<Resource>{Resource(ResourceType::Mignon, 1)}));
    EXPECT_FALSE(variant->Rewards.empty());
    EXPECT_GT(variant->Hours, 0.0f);
    struct Case {
        int32_t minutes;
        std::vector<Resource> price;
    };
    const Case cases[] = {
        {1, {Resource(ResourceType::Gem, 1)}},   {7, {Resource(ResourceType::Gem, 4)}},
        {60, {Resource(ResourceType::Gem, 30)}}, {61, {Resource(ResourceType::Gem, 31)}},
        {120, {Resource(ResourceType::Gem, 60)}}, {0, {}},
        {-5, {}},
    };
    const game::IBoxVariant& asView = *variant;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(asView.GetConditions(c.minutes), c.price);
    }
}

}  // namespace
