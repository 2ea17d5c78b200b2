// The day's tasks on the virtual clock: the day's end, the predefined days and the souls bands,
// the reward tiers, the reminder's window, task completion with its reward window, and the
// recovery of a reward whose window never showed.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "core/Contexts.h"
#include "content/ui/SampleIndicators.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedContext.h"
#include "core/shared/TutorialComponent.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/base/EnumInfo.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/time/DateTime.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/RewardWindows.h"
#include "ui/config/MetaLinks.h"
#include "ui/config/ObjectView.h"
#include "ui/elements/GlobalUI.h"
#include "world_ui/tasks/CharacterTaskIndicator.h"
#include "tests/support/IndicatorCanvas.h"

namespace {

using game::ActionType;
using game::DailyTask;
using game::DailyTasksConfigData;
using game::DailyTasksSystem;
using platform::DateTime;

// The defaults give a merge task with a goal of two, so a test that cares only about the souls
// passes just the id and the price.
DailyTask Task(const std::string& id, int32_t souls, ActionType type = ActionType::ContentMerged, int32_t count = 2) {
    DailyTask task;
    task.ID = id;
    task.Souls = souls;
    task.ActionType = type;
    task.ActionParams.Count = count;
    return task;
}

// Characters are added in the order given. PredefinedTasks is left alone, so days come from the
// souls bands until a test fills it in.
platform::Ref<DailyTasksConfigData> Pools(const std::vector<std::pair<std::string, std::vector<DailyTask>>>& pools) {
    auto config = platform::MakeRef<DailyTasksConfigData>();
    for (const auto& [character, tasks] : pools) config->TasksByCharacters.Add(character, game::DailyTaskList{tasks});
    return config;
}

// Starts on a Wednesday at 13:00 in the location.
class DailyTasksTest : public ::testing::Test {
protected:
    // The scene is registered with an empty builder in onStart, so that Boot has a "Mansion" to
    // load once the runtime is up.
    static platform::harness::HarnessConfig Config(DateTime start) {
        platform::harness::HarnessConfig config;
        config.clockStart = start;
        config.onStart = [] { platform::SceneManager::RegisterScene("Mansion", [] {}); };
        return config;
    }

    void SetUp() override { Boot(13, 0); }
    // A new process whose clock starts on that Wednesday's hour.
    void Boot(int hour, int minute) {
        // References into the old process go first, while its runtime still exists. The runtime is
        // then destroyed before the next is built: assigning the new one straight over it would
        // construct the second runtime while the first was still alive.
        windows.clear();
        contexts = nullptr;
        owned.reset();
        owned = std::make_unique<platform::harness::TestRuntime>(
            Config(DateTime(2026, 3, 4, hour, minute, 0, platform::DateTimeKind::Local)));
        platform::SceneManager::LoadScene("Mansion");
        Runtime().Step();
        contexts = game::Contexts::sharedInstance();
        // Nothing blocks the deferred actions: content ready, no loading, no tutorial.
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        contexts->shared()->SetTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        // Init runs only when the player context has no cache yet. The zero balance set next gives
        // each boot the same starting point.
        if (!contexts->playerData()->HasCache()) contexts->playerData()->Init();
        contexts->playerData()->ReplaceSouls(0);
        // The fixture keeps the same trackable it hands to the shared context, so edits made
        // through Day() are what a system reads. Each boot replaces it, so Day() has to be set up
        // after Boot.
        saved = game::TrackableConfig::Default();
        contexts->shared()->ReplaceTrackableConfig(saved);
        statistics = platform::MakeRef<game::StatisticData>();
        contexts->playerData()->ReplaceStatisticData(statistics);
        testkit::RecordRewardWindows(*contexts, windows);
        // The pools cover the three bands: 250 and 300 are top (200 and up), 150 is middle (100 to
        // 199), 50 and 20 are low (0 to 99). Bob has no middle task. The fixture and RemoteConfigs
        // share this table, so a test can still change it after SetUp, as long as it does so
        // before the start that should see it.
        config = Pools({{"Ann", {Task("a_big", 250), Task("a_mid", 150), Task("a_small", 50)}},
                        {"Bob", {Task("b_big", 300), Task("b_small", 20)}}});
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, config);
    }
    // The systems are locals of the test bodies and are gone by now. The table and the remaining
    // references are released here, and the runtime last.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
        windows.clear();
        contexts = nullptr;
        saved = nullptr;
        statistics = nullptr;
        config = nullptr;
        owned.reset();
    }
    platform::harness::TestRuntime& Runtime() { return *owned; }

    // The reference points into the current trackable. One taken before a Boot would not refer to
    // the new process's day.
    game::DailyTasksTrackable& Day() { return *saved->DailyTasks; }
    // The timer must already exist, set either by SetTimer or by a start that began a day, because
    // the lookup is dereferenced without a check.
    game::Cooldown& Timer() {
        return *contexts->playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value;
    }
    // The timer is written under the enum's name as text, while Timer() reads it back by the enum
    // value.
    void SetTimer(DateTime end) {
        contexts->playerData()->SetTimer(platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::DailyTasks),
                                         end);
    }
    // Initialize has to come before Activate. With isCore true the system runs as on the board,
    // otherwise as in the location. The caller owns the result, and several systems may be alive
    // at once over the same saved day.
    platform::Ref<DailyTasksSystem> Start(bool isCore = false) {
        auto system = platform::MakeRef<DailyTasksSystem>(contexts, isCore);
        system->Initialize();
        system->Activate();
        return system;
    }
    double Souls() { return game::ContextsResources::GetResource(*contexts, game::Resource(game::ResourceType::Souls, 0)); }
    // Gives each task as "Ann/a_small", in the day's own order, so one comparison checks
    // character, id and order together.
    std::vector<std::string> TaskIds() {
        std::vector<std::string> ids;
        for (const auto& task : Day().Tasks) ids.push_back(task.Character + "/" + task.ID);
        return ids;
    }

    std::unique_ptr<platform::harness::TestRuntime> owned;
    // The running process, for the tests' steps and log.
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::TrackableConfig> saved;
    platform::Ref<game::StatisticData> statistics;
    platform::Ref<DailyTasksConfigData> config;
    std::vector<platform::Ref<game::IRewardWindowBuilder>> windows;
};

TEST_F(DailyTasksTest, TheDayEndsADayAfterTheWelcomeThenAtNoon) {
    struct Case {
        const char* name;
        int hour, minute;
        bool timerSet;
        // The number of days counted before the start; the check after it expects one more.
        int32_t daysCount;
        DateTime end;
    };
    const std::vector<Case> cases = {
        {"the first day: one day after the welcome", 13, 0, false, 0, DateTime(2026, 3, 5, 13, 0, 0)},
        {"a day started after noon ends at tomorrow's", 13, 0, true, 3, DateTime(2026, 3, 5, 12, 0, 0)},
        {"a day started at 11:59 ends a minute later", 11, 59, true, 3, DateTime(2026, 3, 4, 12, 0, 0)},
        {"a second start before any day counted goes to tomorrow", 9, 0, true, 0, DateTime(2026, 3, 5, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh process for each row, since the row needs its own hour and the day left by the
        // row before must not carry over.
        Boot(c.hour, c.minute);
        Day().IsStarted = true;
        Day().DaysCount = c.daysCount;
        // An end one minute in the past makes the day already over, so the start has to begin a
        // new one. Without a timer the row takes the first-day path, ending at 13:00 tomorrow
        // rather than at noon.
        if (c.timerSet) SetTimer(DateTime::Now().AddMinutes(-1));
        auto system = Start();
        // To the second: the clock has moved on by a few frames' time.
        EXPECT_EQ(Timer().DateTime().ToString(), c.end.ToString());
        EXPECT_EQ(Day().DaysCount, c.daysCount + 1);
        EXPECT_FALSE(Day().Tasks.empty());
    }
}

TEST_F(DailyTasksTest, ThePredefinedDaysComeFirstThenTheThreeBands) {
    // One entry for each day, picked by the days counted so far: the start uses the first, and
    // each StartNewTasks moves on by one. The second entry names a task that Bob does not have.
    config->PredefinedTasks = {{{{"Ann", "a_small"}}}, {{{"Bob", "b_small"}, {"Bob", "missing"}}}, {{{"Ann", "a_mid"}}}};
    Day().IsStarted = true;
    auto system = Start();
    EXPECT_EQ(TaskIds(), std::vector<std::string>{"Ann/a_small"});
    system->StartNewTasks();
    // The unknown task is left out and named.
    EXPECT_EQ(TaskIds(), std::vector<std::string>{"Bob/b_small"});
    EXPECT_TRUE(Runtime().log().Contains(platform::LogType::Error, "missing"));
    system->StartNewTasks();
    EXPECT_EQ(TaskIds(), std::vector<std::string>{"Ann/a_mid"});
    system->StartNewTasks();
    // The start and three further turns make four days, one more than the predefined list holds,
    // so this day is drawn from the bands.
    ASSERT_EQ(Day().DaysCount, 4);
    // Day 3: the top band from either, then what is left of the bands.
    ASSERT_GE(Day().Tasks.size(), 2u);
    // The first position belongs to the top band, so either a_big at 250 or b_big at 300 passes.
    const int32_t top = config->GetSouls(Day().Tasks[0].Character, Day().Tasks[0].ID);
    EXPECT_GE(top, 200);
    // Each task has its collector, and the previous day's are gone.
    for (const auto& task : Day().Tasks) EXPECT_NE(statistics->FindEntry(task.Type, task.ID), nullptr) << task.ID;
    const std::vector<std::string> ids = TaskIds();
    // a_mid was the previous day's task, so its collector should be gone, unless the draw happened
    // to pick a_mid again. Comparing the two facts holds for both outcomes.
    EXPECT_EQ(statistics->FindEntry(ActionType::ContentMerged, "a_mid") != nullptr,
              std::count(ids.begin(), ids.end(), "Ann/a_mid") > 0);
}

TEST(DailyTasksBands, ABandMissingAtOneCharacterIsTakenFromTheNextAndNeverSearchedForEver) {
    // GenerateTask is static and gets its table and characters as arguments, so a bare runtime is
    // enough here, without the fixture's player data.
    platform::harness::TestRuntime runtime;
    auto config = Pools({{"Ann", {Task("a_small", 50)}}, {"Bob", {Task("b_big", 300)}}, {"Cid", {Task("c_small", 10)}}});
    std::vector<std::string> characters = {"Ann", "Bob", "Cid"};
    // Ann is asked first but has only a 50, so the search moves on to Bob and finds his 300.
    const DailyTask* top = DailyTasksSystem::GenerateTask(*config, characters, 0, 200, 1000000);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ID, "b_big");
    // The character who supplied the task is swapped into the position just filled. Ann moves to
    // the next one, so she can still be asked for a later band.
    EXPECT_EQ(characters, (std::vector<std::string>{"Bob", "Ann", "Cid"}));
    // Neither Ann nor Cid has a middle task: the position stays empty.
    EXPECT_EQ(DailyTasksSystem::GenerateTask(*config, characters, 1, 100, 199), nullptr);
    // The last position has no next character to ask.
    std::vector<std::string> one = {"Ann"};
    // Ann's 50 is below the band, and no one follows her in the list.
    EXPECT_EQ(DailyTasksSystem::GenerateTask(*config, one, 0, 200, 1000000), nullptr);
    // Position 1 lies past the end of a list of one. Ann's 50 would fit this band, but the search
    // does not turn back to earlier positions.
    EXPECT_EQ(DailyTasksSystem::GenerateTask(*config, one, 1, 0, 99), nullptr);
}

TEST_F(DailyTasksTest, RewardTiersAndTheCommonReward) {
    config = Pools({{"Ann", {Task("t100", 100), Task("t101", 101), Task("t200", 200), Task("t201", 201)}}});
    struct Case {
        const char* id;
        double reward;
    };
    // Each tier includes its upper edge: up to 100 souls pays 10, 101 to 200 pays 15, and from 201
    // it is 25. A task the table does not know falls to the lowest tier.
    for (const Case& c : std::vector<Case>{{"t100", 10}, {"t101", 15}, {"t200", 15}, {"t201", 25}, {"unknown", 10}}) {
        SCOPED_TRACE(c.id);
        // The tier follows from the souls found under the character and id. The action type passed
        // here is None, unlike the table's, and makes no difference.
        const game::ResourceList reward = config->GetTaskReward({c.id, ActionType::None, "Ann", false, false});
        ASSERT_EQ(reward.elements.size(), 1u);
        EXPECT_EQ(reward.elements[0].type, game::ResourceType::Souls);
        EXPECT_EQ(reward.elements[0].value, c.reward);
    }
    game::DailyTasksTrackable day;
    day.Tasks = {{"t100", ActionType::None, "Ann", true, false}, {"t201", ActionType::None, "Ann", true, false},
                 {"unknown", ActionType::None, "Ann", true, false}};
    // The common reward adds up the tasks' own souls, not their tier rewards: 100 + 201 = 301,
    // with the unknown task adding nothing.
    EXPECT_EQ(config->GetCommonRewardList(day).elements.at(0).value, 301);
    EXPECT_TRUE(game::DailyTasksTrackable().Tasks.empty());
}

TEST_F(DailyTasksTest, TheDaysCommonRewardIsPaidAtTheTurnOnlyForAFullDay) {
    Day().IsStarted = true;
    // With five hours left the day is still running, so the start generates no tasks and the day
    // stays empty until StartNewTasks.
    SetTimer(DateTime::Now().AddHours(5));
    auto system = Start();
    // An empty day has earned nothing.
    const double before = Souls();
    system->StartNewTasks();
    EXPECT_EQ(Souls(), before);
    // The tasks are marked done directly, without any event, so no single-task reward is mixed
    // into the balance.
    for (auto& task : Day().Tasks) task.IsCompleted = true;
    // The sum must be taken before the turn, because StartNewTasks replaces the tasks it is
    // computed from.
    const int32_t sum = config->GetSoulsForCommonReward(Day());
    system->StartNewTasks();
    EXPECT_EQ(Souls(), before + sum);
    // The flag belongs to the day. After the payment it is clear again, so the new day begins with
    // its own common reward unpaid.
    EXPECT_FALSE(Day().IsRewardRecieved);
}

TEST_F(DailyTasksTest, TheReminderPlaysOnlyInTheLastEightHoursAndNotInTheLastQuarter) {
    struct Case {
        const char* name;
        int minutesLeft;
        bool reminds;
    };
    const std::vector<Case> cases = {
        {"10 minutes", 10, false}, {"20 minutes", 20, true}, {"7 h 59 min", 7 * 60 + 59, true}, {"8 h", 8 * 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The action queue is shared and outlives a system, so a reminder queued by the previous
        // row would otherwise be counted in this one.
        game::ActivitiesHelper::ResetActivities();
        Day().IsStarted = true;
        Day().IsRemind = false;
        Day().Tasks = {{"a_big", ActionType::ContentMerged, "Ann", false, false}};
        // No day is generated while the timer runs, so the open task's collector is put in by
        // hand, with the same goal of two that the table gives.
        statistics->Collectors[ActionType::ContentMerged].Params = {game::CollectorActionParams("a_big", 2)};
        // A few seconds of slack: the clock moves between setting and reading.
        SetTimer(DateTime::Now().AddMinutes(c.minutesLeft).AddSeconds(5));
        auto system = Start();
        EXPECT_EQ(game::ActivitiesHelper::IsQueued(DailyTasksSystem::RemindActionID), c.reminds);
        // The board never reminds.
        game::ActivitiesHelper::ResetActivities();
        // The same day and the same time left, now as the board. The queue was emptied just
        // before, so whatever it held would come from this start alone.
        auto board = Start(true);
        EXPECT_FALSE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::RemindActionID));
    }
}

TEST_F(DailyTasksTest, AClosedGameLosesNoRewardWhoseWindowStillWaited) {
    config->PredefinedTasks = {{{{"Ann", "a_big"}, {"Bob", "b_small"}}}};
    Day().IsStarted = true;
    auto system = Start();
    ASSERT_EQ(Day().Tasks.size(), 2u);
    // Each entity carries one completion event. Both are waiting before the single Execute below,
    // which has to handle the two in one pass.
    for (const char* id : {"a_big", "b_small"})
        contexts->playerData()->CreateEntity()->AddActionCollectorCompleted(id, ActionType::ContentMerged);
    system->Execute();
    EXPECT_TRUE(Day().Tasks[0].IsCompleted);
    EXPECT_TRUE(Day().Tasks[1].IsCompleted);
    // A finished task gives up its collector at completion, before its reward has been shown.
    EXPECT_EQ(statistics->FindEntry(ActionType::ContentMerged, "a_big"), nullptr);
    // The first window shows and completes; the game closes before the second one.
    Runtime().StepSeconds(1.0);
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(windows[0]->windowType(), game::WindowType::DailyTaskReward);
    EXPECT_EQ(windows[0]->token(), DailyTasksSystem::RewardTitleToken);
    // a_big costs 250 souls, which is above 200, so its window offers 25.
    EXPECT_EQ(windows[0]->resources().elements.at(0).value, 25);
    // Completing the window is what marks the reward as received. The second task is done but
    // stays unpaid.
    windows[0]->Complete();
    EXPECT_TRUE(Day().Tasks[0].IsRewardRecieved);
    EXPECT_FALSE(Day().Tasks[1].IsRewardRecieved);

    system->Deactivate();
    system.reset();
    // The queued reward actions outlive the system, so they are cleared to stand for the closed
    // process. If one stayed queued, the next start would leave that reward to it and pay nothing.
    game::ActivitiesHelper::ResetActivities();
    // Closing destroys the windows still open: they end without granting.
    for (const auto& window : windows) window->Drop();
    const double before = Souls();
    auto next = Start();
    // Only b_small is recovered: 20 souls is in the lowest tier, which pays 10. a_big is already
    // marked as received and is passed over.
    EXPECT_EQ(Souls(), before + 10);
    EXPECT_TRUE(Day().Tasks[1].IsRewardRecieved);
    // Paid once: a further start pays nothing.
    next.reset();
    auto third = Start();
    EXPECT_EQ(Souls(), before + 10);
}

// The window's part, as the reward window does it: the resources, then the builder's completion.
void Collect(game::Contexts& contexts, game::IRewardWindowBuilder& window) {
    // The balance changes only through this loop, so a test that expects souls from a window must
    // call Collect rather than just Complete.
    for (const game::Resource& resource : window.resources().elements)
        game::ContextsResources::AddResource(contexts, resource, window.resources().Info);
    window.Complete();
}

// The reward action waits on the shared host while the system that queued it is destroyed and a
// new one starts: the new one's recovery leaves the waiting reward alone and the action, run on
// neither, pays it once.
TEST_F(DailyTasksTest, ARewardWaitingPastItsSystemIsPaidOnceByItsWindow) {
    config->PredefinedTasks = {{{{"Ann", "a_big"}}}};
    Day().IsStarted = true;
    auto system = Start(true);
    ASSERT_EQ(Day().Tasks.size(), 1u);
    // Another important action keeps the reward's window from showing, so the reward is still
    // queued when its system goes away.
    contexts->metaData()->AddImportantAction("a window of the test");
    contexts->playerData()->CreateEntity()->AddActionCollectorCompleted("a_big", ActionType::ContentMerged);
    system->Execute();
    Runtime().StepSeconds(1.0);
    // Each task's reward action is queued under the prefix plus the task id, and this is the key
    // by which a waiting reward can be recognised.
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::RewardActionPrefix + std::string("a_big")));
    EXPECT_TRUE(windows.empty()) << "blocked while the other window shows";

    const double before = Souls();
    system->Deactivate();
    // Unlike in the test of the closed game, the queue is not reset here: the process goes on and
    // only the system is replaced.
    system.reset();
    auto rebuilt = Start(true);
    EXPECT_EQ(Souls(), before) << "the recovery pays a reward whose action still waits";

    contexts->metaData()->RemoveAllImportantActions();
    Runtime().StepSeconds(2.0);
    // Exactly one window shows that the rebuilt system did not queue a second action for the same
    // reward.
    ASSERT_EQ(windows.size(), 1u);
    Collect(*contexts, *windows[0]);
    EXPECT_EQ(Souls(), before + 25);
    EXPECT_TRUE(Day().Tasks[0].IsRewardRecieved);
    // Nothing is left to pay at a further start.
    rebuilt.reset();
    auto third = Start(true);
    EXPECT_EQ(Souls(), before + 25);
}

// A completion, or a waiting reward, that finds no daily-tasks table (a start whose tables did
// not load) leaves the task unpaid, with a logged reason, for the next start with the table.
TEST_F(DailyTasksTest, ARewardWithoutTheTableWaitsForTheNextStart) {
    struct Case {
        const char* name;
        bool tableGoneBeforeTheCompletion;
    };
    for (const Case& c : {Case{"no table when the task completes", true}, Case{"the table goes before the window", false}}) {
        SCOPED_TRACE(c.name);
        // Each row needs a new process: the warning is looked for in the runtime's log, and the
        // row before has already left that warning and a paid task behind.
        Boot(13, 0);
        config->PredefinedTasks = {{{{"Ann", "a_big"}}}};
        Day().IsStarted = true;
        // A short-lived first system draws the day while the table is still there, so that the
        // second one can start without it and still find a task.
        Start(true).reset();
        ASSERT_EQ(Day().Tasks.size(), 1u);
        if (c.tableGoneBeforeTheCompletion) game::RemoteConfigs::Clear();
        auto system = Start(true);
        // The statistic system's part: the counter reaches its goal, and says so.
        for (game::CollectorActionParams& entry : statistics->Collectors.Find(ActionType::ContentMerged)->Params)
            if (entry.ID == "a_big") entry.Count = entry.TargetValue;
        contexts->playerData()->CreateEntity()->AddActionCollectorCompleted("a_big", ActionType::ContentMerged);
        system->Execute();
        // In this row Execute still sees the table and completes the task, and the table is gone
        // only by the time the waiting reward runs.
        if (!c.tableGoneBeforeTheCompletion) game::RemoteConfigs::Clear();
        Runtime().StepSeconds(2.0);
        EXPECT_TRUE(windows.empty());
        EXPECT_TRUE(Runtime().log().Contains(platform::LogType::Warning, "there is no daily-tasks table"));
        EXPECT_FALSE(Day().Tasks[0].IsRewardRecieved);

        system.reset();
        // Clear dropped the registration, but the fixture still holds the table and can register
        // the same one again.
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, config);
        // Read after the failed attempt, so the 25 expected below can only come from the next
        // start.
        const double before = Souls();
        auto next = Start(true);
        EXPECT_EQ(Souls(), before + 25);
        EXPECT_TRUE(Day().Tasks[0].IsRewardRecieved);
    }
}

TEST_F(DailyTasksTest, AMissingWelcomeConversationStillStartsTheTasks) {
    // The tutorial is done but IsStarted is still false, which is the state in which the welcome
    // is queued.
    Day().IsTutorialCompleted = true;
    auto system = Start();
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::WelcomeActionID));
    Runtime().StepSeconds(2.0);
    // The conversation cannot be found and is logged as an error, yet the action carries on and
    // starts the first day. Otherwise a missing asset would leave the player without tasks.
    EXPECT_TRUE(Runtime().log().Contains(platform::LogType::Error, "events/chores/cs_discus"));
    EXPECT_TRUE(Day().IsStarted);
    EXPECT_EQ(Day().DaysCount, 1);
    EXPECT_FALSE(Day().Tasks.empty());
}

TEST_F(DailyTasksTest, TheTableIsReadByItsFieldNamesAndABrokenOneIsKept) {
    game::DailyTasksConfig table;
    // TasksByCharacters is stored as two parallel lists, where the first key belongs to the first
    // value. ActionType is written as a number, and 3 reads back as ToolsUse.
    ASSERT_TRUE(table.OverrideData(R"({"TasksByCharacters":{"keys":["Ann"],"values":[{"Tasks":[{"ID":"t","Souls":120,
        "ActionType":3,"ActionParams":{"Count":4,"Parameter1":"axe","Parameter2":""}}]}]},
        "PredefinedTasks":[{"Data":[{"Character":"Ann","TaskID":"t"}]}],
        "Conditions":{"luaConditions":["true"],"questConditions":[]}})"));
    const game::DailyTask* task = table.Data->GetTask("Ann", "t");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Souls, 120);
    EXPECT_EQ(task->ActionType, ActionType::ToolsUse);
    EXPECT_EQ(task->ActionParams.Count, 4);
    EXPECT_EQ(task->ActionParams.Parameter1, "axe");
    EXPECT_EQ(table.Data->PredefinedTasks.at(0).Data.at(0).TaskID, "t");
    // This second reference keeps the first table for an identity check: after the cut-off JSON,
    // Data must still be this same object and not an equal or empty new one.
    const platform::Ref<DailyTasksConfigData> kept = table.Data;
    EXPECT_FALSE(table.OverrideData("{\"TasksByCharacters\": ["));
    EXPECT_EQ(table.Data, kept);
    EXPECT_GT(Runtime().log().Count(platform::LogType::Error), 0);
}

TEST_F(DailyTasksTest, AFalseConditionKeepsTheActivityLocked) {
    config->Conditions.luaConditions = {"false"};
    auto system = Start();
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::TutorialActionID));
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::WelcomeActionID));
    // The change reaches the next start through the shared table, with no new registration.
    config->Conditions.luaConditions.clear();
    auto unlocked = Start();
    EXPECT_TRUE(game::ActivitiesHelper::IsQueued(DailyTasksSystem::TutorialActionID));
    // While the tutorial is pending, only the last decoration step plays the decoration talk.
    for (const char* step : {"DecorationStep5", "DecorationStep6"})
        contexts->metaData()->CreateEntity()->AddTutorialStepFinishTrigger(step);
    // Both steps are triggered and exactly one talk is tried. The locked system is still alive
    // here, so the count also shows that it does not answer. No step or Execute comes in between,
    // so the reaction has to happen as the trigger is added.
    EXPECT_EQ(Runtime().log().CountContaining(platform::LogType::Error, "events/chores/cs_decor"), 1);
}

TEST(DailyTasksQueries, TheDaysProgressCountsDoneChoresAndAnEmptyDayHasNothingOpen) {
    struct Case {
        const char* name;
        std::vector<bool> done;
        bool completed;
        int32_t count;
        float value;
        const char* progress;
    };
    const std::vector<Case> cases = {
        {"no chores", {}, true, 0, 0.f, "0/0"},
        {"one of three", {false, true, false}, false, 1, 1.f / 3.f, "1/3"},
        {"all three", {true, true, true}, true, 3, 1.f, "3/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::DailyTasksTrackable day;
        // Only the done flag varies. The tasks may share one id, because the progress counts
        // entries and does not look them up.
        for (bool done : c.done) day.Tasks.push_back({"t", ActionType::None, "Ann", done, false});
        // An empty day counts as completed because nothing in it is open, so a caller that wants
        // to know whether work was done has to ask HasTasks as well. Its progress value is 0, with
        // no division by the zero count.
        EXPECT_EQ(day.IsCompleted(), c.completed);
        EXPECT_EQ(day.HasTasks(), !c.done.empty());
        EXPECT_EQ(day.CompletedCount(), c.count);
        EXPECT_FLOAT_EQ(day.GetProgressValue(), c.value);
        EXPECT_EQ(day.GetProgress(), c.progress);
    }
}

// The sample markers on an interactive canvas, and Ann standing in the location; Bob is not there.
TEST_F(DailyTasksTest, ACharacterWithAnOpenChoreCarriesItsMarkerUntilTheChoreIsDone) {
    // Boot prepares the player data but not the characters, so their context is set up before an
    // entity is created in it.
    contexts->character()->Init();
    platform::Handle<platform::Camera> camera = testsupport::InstallIndicatorCanvas(*contexts);
    game::CharacterEntity* ann = contexts->character()->CreateEntity();
    ann->AddName("Ann");
    auto annObject = platform::GameObject::Create("Ann");
    annObject->transform()->set_position({40.0f, 0.0f, 0.0f});
    // The view ties the entity to an object in the scene, which gives the marker something to hang
    // from.
    ann->AddView(annObject->AddComponent<game::ObjectView>());

    config->PredefinedTasks = {{{{"Ann", "a_big"}, {"Bob", "b_small"}}}};
    Day().IsStarted = true;
    auto system = Start();
    ASSERT_EQ(Day().Tasks.size(), 2u);
    // The list is static and shared by all systems. Held by reference, it shows later additions
    // and removals without being fetched again.
    auto& indicators = DailyTasksSystem::Indicators();
    // There are two open chores but one marker: Bob has no entity in the location, so his chore
    // gets none.
    ASSERT_EQ(indicators.size(), 1u);
    EXPECT_EQ(indicators[0].first, "Ann");
    // A handle does not keep the view alive and turns false once the object is destroyed, which
    // the last check relies on.
    platform::Handle<game::IndicatorView> marker = indicators[0].second;
    ASSERT_TRUE(marker);
    auto* chore = dynamic_cast<game::CharacterTaskIndicator*>(marker.Get());
    ASSERT_NE(chore, nullptr);
    EXPECT_EQ(chore->Trackable().ID, "a_big");
    EXPECT_EQ(marker->indicatorType, game::IndicatorType::CharacterTask);
    // Hung from Ann, seen through the input camera.
    EXPECT_EQ(marker->transform()->parent(), annObject->transform());
    if (auto canvas = marker->GetComponent<platform::Canvas>()) {
        EXPECT_EQ(canvas->worldCamera, camera);
    }
    // A second start of the same day makes no second marker.
    auto board = Start(true);
    EXPECT_EQ(indicators.size(), 1u);

    contexts->playerData()->CreateEntity()->AddActionCollectorCompleted("a_big", ActionType::ContentMerged);
    system->Execute();
    // The entry leaves the list as soon as the completion is handled, while the marker object
    // itself may last a little longer, hence the three seconds before the handle is checked.
    EXPECT_TRUE(indicators.empty());
    Runtime().StepSeconds(3.0);
    EXPECT_FALSE(marker);
}

}  // namespace
