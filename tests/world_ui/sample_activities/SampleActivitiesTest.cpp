// The timed activities' sample data through the window manager and the sample HUD: the HUD's
// chores button hidden until the game's daily-tasks system starts a day over the sample table,
// then showing the day's time left and pulsing once every chore is done; the found-box button
// counting the sample box; the notebook's quests page listing the day's three chores over its
// five rows; the game-loop window's souls explanation and its earn button; and the activity
// markers' templates.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "content/ui/SampleActivities.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleIndicators.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleNotebook.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/generated/ActivitiesEventSystems.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/ChoresDay.h"
#include "testkit/WindowScene.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/ActivitiesUI.h"
#include "world_ui/notebook/DailyTaskItem.h"
#include "world_ui/notebook/DailyTasksNotebookView.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/tasks/CharacterTaskIndicator.h"
#include "world_ui/tasks/DailyTaskHUDButton.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"
#include "world_ui/tasks/FindBoxHUDButton.h"
#include "world_ui/tasks/FindBoxIndicator.h"
#include "activities/TaskActivityModels.h"

namespace {

namespace samples = game::samples;
using game::WindowType;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// Exercises the sample activity content end to end through one fixture that builds the contexts,
// the HUD and the window controller afresh for a test. The usual path is to start a day, change
// the shared activities state, raise the daily-task event and then run the event systems, after
// which the buttons and notebook rows are read back. The trackable config is the state in common:
// the fixture holds the same object it puts into the shared context, so tests see what the game
// code writes there. Raising an event and delivering it are separate steps, and the checks between
// them depend on that.
class SampleActivities : public ::testing::Test {
protected:
    // The config is evaluated as an argument before the runtime exists, so nothing in it may touch
    // the runtime.
    SampleActivities() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // The registrations are handed over as a start hook instead of being called here, because
        // this function runs while there is no runtime to register templates with.
        config.onStart = [] {
            samples::RegisterSampleWindows();
            samples::RegisterSampleNotebook();
            samples::RegisterSampleActivities();
            samples::RegisterSampleIndicators();
        };
        return config;
    }

    void SetUp() override {
        // The terms go into the table before the HUD and the windows are made, so their texts can
        // already be resolved by token when the tests open them.
        samples::AddSampleTaskExtraTerms(game::LocalizationHelper::DefaultTermTable());
        samples::AddSampleActivityTerms(game::LocalizationHelper::DefaultTermTable());
        contexts = testkit::StartContexts();
        events = platform::MakeRef<game::ActivitiesEventSystems>(contexts.get());
        // This stands for the saved activities state. Starting a day and adding a box both depend
        // on it, and one test takes it out again to show that.
        trackable = game::TrackableConfig::Default();
        contexts->shared()->ReplaceTrackableConfig(trackable);
        hud = samples::BuildSampleHud(contexts);
        // The window list is put together in steps, base windows first, then the notebook and the
        // activity windows. It has to be complete before the controller is created from it.
        config = samples::SampleWindowsConfig();
        samples::AddSampleNotebook(config);
        samples::AddSampleActivityWindows(config);
        controller = game::WindowsController::Create(config);
    }
    // Both of these are static state that outlives the fixture, so destroying the members would
    // not reset them and the next test would start with leftovers.
    void TearDown() override {
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // The result is empty both when no window was shown and when the shown one is of another
    // class, since the cast of either gives null. Callers therefore assert the handle before using
    // it.
    template <class T>
    Handle<T> Open(WindowType type) {
        game::IWindow* shown = testkit::ShowWindow(*controller, runtime, type);
        return Handle<T>(dynamic_cast<T*>(shown));
    }

    // The system's pointer is passed by reference, so the helper can leave the system in the
    // fixture, where it lives until the test ends. The result is false when there is no activities
    // state to start a day over.
    bool StartDay() { return testkit::StartSampleChoresDay(contexts, days); }

    // Gives null when the timer entity is absent or has no cooldown yet. The pointer is borrowed
    // from the component, so it must not be kept past a change of that timer.
    game::Cooldown* DayTimer() {
        game::PlayerDataEntity* timer = contexts->playerData()->GetTimer(game::CooldownTypes::DailyTasks);
        return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
    }

    // Every chore of the sample day done, as the collectors and the daily-tasks system would leave it.
    void CompleteEveryChore() {
        // Completion is recorded in two places, the task's own flag and the collectors' counts,
        // and both are set so that they agree. A collector with a target of 5 ends with a count of
        // 5. The statistic data is read unchecked, so a day must have been started first.
        for (game::DailyTaskTrackable& task : trackable->DailyTasks->Tasks) task.IsCompleted = true;
        for (auto& entry : contexts->playerData()->statisticData()->value->Collectors)
            for (game::CollectorActionParams& params : entry.Value.Params) params.Count = params.TargetValue;
        // Raised last, so that listeners find the finished tasks when the event reaches them. This
        // line notifies nobody by itself; a call to DeliverEvents has to follow.
        contexts->activities()->ReplaceDailyTaskEvent(game::DailyAction::TaskCompleted);
    }

    // The daily-task event reaches its listeners when the activities' event systems run, as the
    // board's loop runs them each frame.
    void DeliverEvents() {
        if (!events) events = platform::MakeRef<game::ActivitiesEventSystems>(contexts.get());
        events->Execute();
    }

    // Declared first, so it is built before the other members and destroyed after them. Handles
    // and references below may rely on it until they are gone.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::TrackableConfig> trackable;
    // Made from a raw pointer to the contexts. Being declared after them, it is destroyed before
    // they are released.
    platform::Ref<game::ActivitiesEventSystems> events;
    samples::SampleHud hud;
    game::WindowsConfig config;
    Handle<game::WindowsController> controller;
    // Empty until StartDay is called, so a test that never starts a day runs without a daily-tasks
    // system.
    std::unique_ptr<game::DailyTasksSystem> days;
};

// Walks one button through three states in order: hidden, shown with a running label, and pulsing.
// The button is made before the day starts, so its changes have to come from delivered events.
TEST_F(SampleActivities, TheChoresButtonShowsOnlyOnceTheDayStartsWithItsTimeLeftThenPulsesWhenAllAreDone) {
    samples::SampleActivityHudButtons buttons = samples::AddSampleActivityHudButtons(hud);
    ASSERT_TRUE(buttons.dailyTasks);
    ASSERT_TRUE(buttons.dailyTasks->_timer);
    GameObject& daily = *buttons.dailyTasks->gameObject();
    EXPECT_EQ(daily.transform()->parent(), hud.hud->RightPanel->transform());
    EXPECT_EQ(buttons.dailyTasks->windowType, WindowType::NotebookWindow);
    EXPECT_FALSE(daily.activeSelf()) << "no day has started";
    EXPECT_TRUE(contexts->activities()->hasDailyTaskEvent()) << "the button sets the event when there is none";

    // Taken before the day starts, so the check below can tell a coming noon from a past one. With
    // a start at 13:30, noon of the same day would have the right hour and minute but would fail
    // the comparison.
    const platform::DateTime before = platform::DateTime::Now();
    ASSERT_TRUE(StartDay());
    EXPECT_TRUE(trackable->DailyTasks->IsStarted);
    EXPECT_EQ(trackable->DailyTasks->Tasks.size(), 3u);
    EXPECT_EQ(contexts->activities()->dailyTaskEventEntity()->dailyTaskEvent()->type, game::DailyAction::TasksStarted);

    game::Cooldown* timer = DayTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->DateTime().Hour(), 12) << "the day turns at noon";
    EXPECT_EQ(timer->DateTime().Minute(), 0);
    EXPECT_GT(timer->DateTime(), before);

    EXPECT_FALSE(daily.activeSelf()) << "not before the event is delivered";
    DeliverEvents();
    EXPECT_TRUE(daily.activeSelf()) << "shown once the day starts";
    EXPECT_TRUE(buttons.dailyTasks->IsSubscribed());
    EXPECT_FALSE(buttons.dailyTasks->WithTweens());
    // Called directly, so the label is refreshed at a known moment and can be compared with the
    // cooldown's own text straight after.
    timer->TimerUpdated();
    EXPECT_FALSE(buttons.dailyTasks->_timer->text().empty());
    EXPECT_EQ(buttons.dailyTasks->_timer->text(), timer->ToString());

    // The button has to stay visible here: finishing the chores adds the pulse and does not hide
    // it.
    CompleteEveryChore();
    DeliverEvents();
    EXPECT_TRUE(buttons.dailyTasks->WithTweens()) << "pulses once every chore is done";
    EXPECT_TRUE(daily.activeSelf());
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Where no event system runs (the location), a button made after the day starts takes its look
// when it wakes.
TEST_F(SampleActivities, AChoresButtonMadeAfterTheDayStartsShowsTheTimeLeftAtOnce) {
    // The reverse order of the previous test. DeliverEvents is not called anywhere below, so the
    // look checked here can only come from the button's own start.
    ASSERT_TRUE(StartDay());
    samples::SampleActivityHudButtons buttons = samples::AddSampleActivityHudButtons(hud);
    ASSERT_TRUE(buttons.dailyTasks);
    EXPECT_TRUE(buttons.dailyTasks->gameObject()->activeSelf());
    EXPECT_TRUE(buttons.dailyTasks->IsSubscribed());
    EXPECT_FALSE(buttons.dailyTasks->WithTweens());
    game::Cooldown* timer = DayTimer();
    ASSERT_TRUE(timer);
    // Each tick of the cooldown system refreshes the label.
    timer->TimerUpdated();
    EXPECT_EQ(buttons.dailyTasks->_timer->text(), timer->ToString());
    const platform::TimeSpan left = timer->LostTime();
    // Rebuilds the label independently of the cooldown's formatting. With 5 hours 20 minutes left
    // it is "5h 20m", and with 26 hours it is "1d 2h". Under one hour it stays empty and the exact
    // comparison is skipped.
    const std::string expected =
        left.TotalHours() >= 1.0 && left.TotalDays() < 1.0
            ? std::to_string(left.Hours()) + "h " + std::to_string(left.Minutes()) + "m"
            : left.TotalDays() >= 1.0 ? std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h" : "";
    if (!expected.empty()) {
        EXPECT_EQ(buttons.dailyTasks->_timer->text(), expected) << "the two largest units with their names";
    }
    // Holds for the short case as well, where the label text was not compared: a day that has just
    // started must have time left.
    EXPECT_GT(timer->LostTime().TotalHours(), 0.0);
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// No event systems are run in this test. Adding the box has to refresh the button directly, unlike
// the chores button, which waits for delivery.
TEST_F(SampleActivities, TheFoundBoxButtonCountsTheSampleBox) {
    samples::SampleActivityHudButtons buttons = samples::AddSampleActivityHudButtons(*hud.hud);
    ASSERT_TRUE(buttons.findBox);
    ASSERT_TRUE(buttons.findBox->_chestCounterText);
    GameObject& box = *buttons.findBox->gameObject();
    EXPECT_EQ(box.transform()->parent(), hud.hud->LeftPanel->transform());
    EXPECT_FALSE(box.activeSelf()) << "no box waits on the location";

    ASSERT_TRUE(samples::AddSampleFoundBox(*contexts));
    // The box is looked up in the fixture's own config, which shows that the helper wrote into the
    // shared state and not into a separate one.
    ASSERT_EQ(trackable->FindBox->Boxes.size(), 1u);
    EXPECT_EQ(trackable->FindBox->Boxes[0]->VariantID, samples::SampleBoxVariantID);
    EXPECT_TRUE(box.activeSelf()) << "the box's activity entity refreshes the button";
    EXPECT_EQ(buttons.findBox->_chestCounterText->text(), "1");
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Shows two different answers to the same absent state: starting a day is refused quietly, while
// adding a box is refused with an error.
TEST_F(SampleActivities, WithoutASavedActivitiesStateNothingStarts) {
    contexts->shared()->RemoveTrackableConfig();
    EXPECT_FALSE(StartDay());
    // Accepts either no timer or one with no time left; what must not exist is a timer still
    // counting down.
    EXPECT_FALSE(DayTimer() && DayTimer()->LostTime().Ticks() > 0) << "no timer set for a day that did not start";
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << "the day waits for the state: " << runtime.log().Dump();
    EXPECT_FALSE(samples::AddSampleFoundBox(*contexts));
    // The log held no errors just before the box call, so the one counted here came from that
    // call.
    EXPECT_EQ(runtime.log().Count(LogType::Error), 1) << runtime.log().Dump();
}

TEST_F(SampleActivities, TheQuestsPageListsTheDaysThreeChoresOverItsFiveRows) {
    {
        // The first visit has its own scope, so its handles are gone before the notebook is opened
        // again under the same names.
        auto notebook = Open<game::NotebookWindow>(WindowType::NotebookWindow);
        ASSERT_TRUE(notebook);
        Handle<game::DailyTasksNotebookView> section =
            notebook->gameObject()->GetComponentInChildren<game::DailyTasksNotebookView>(true);
        ASSERT_TRUE(section);
        ASSERT_TRUE(section->_view);
        EXPECT_FALSE(section->_view->activeSelf()) << "hidden before the day starts";
        controller->Hide(WindowType::NotebookWindow);
        // Gives the hide half a second to finish, so the second opening starts from a closed
        // window.
        runtime.StepSeconds(0.5);
    }
    ASSERT_TRUE(StartDay());
    auto notebook = Open<game::NotebookWindow>(WindowType::NotebookWindow);
    ASSERT_TRUE(notebook);
    // The section is checked for being active in the hierarchy, which also requires its page to be
    // the active one, so the tab is chosen explicitly.
    notebook->SetActiveTab(game::NotebookWindow::QuestsTab);
    Handle<game::DailyTasksNotebookView> section =
        notebook->gameObject()->GetComponentInChildren<game::DailyTasksNotebookView>(true);
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->gameObject()->activeInHierarchy()) << "on the quests page";
    EXPECT_TRUE(section->_view->activeSelf());
    ASSERT_EQ(section->_items.size(), 5u);
    struct Chore {
        const char* title;
        int count;
    };
    // The sample table's first day.
    const Chore chores[] = {{"Merge items on the board", 5}, {"Complete orders", 3}, {"Open a new decoration", 1}};
    for (size_t i = 0; i < section->_items.size(); ++i) {
        SCOPED_TRACE(i);
        const game::DailyTaskItem& row = *section->_items[i];
        // Placed ahead of the skip below, so the spare rows must be fully wired too, although they
        // stay hidden on this day.
        ASSERT_TRUE(row._icon && row._back && row._mark && row._title && row._progress && row._button);
        // Rows are filled from the top in task order: indexes 0 to 2 carry the three chores, while
        // 3 and 4 have none and are switched off.
        if (i >= 3) {
            EXPECT_FALSE(row.gameObject()->activeSelf()) << "past the day's chores";
            continue;
        }
        EXPECT_TRUE(row.gameObject()->activeSelf());
        EXPECT_EQ(row._task.ID, trackable->DailyTasks->Tasks[i].ID);
        EXPECT_EQ(row._title->text(), chores[i].title);
        EXPECT_TRUE(row._icon->sprite) << "the character's icon from the sample configuration";
        // The count is the chore's target. Nothing has been collected since the start, so the
        // first row reads "0/5".
        EXPECT_EQ(row._progress->text(), "0/" + std::to_string(chores[i].count))
            << "open: counted by the collectors";
    }
    ASSERT_TRUE(section->_rewardButton);
    EXPECT_FALSE(section->_rewardButton->gameObject()->activeSelf()) << "not every chore is done";
    ASSERT_TRUE(section->_rewardCounter);
    EXPECT_EQ(section->_rewardCounter->text(), "290") << "the souls of the three chores";
    ASSERT_TRUE(section->_timer);
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

TEST_F(SampleActivities, TheGameLoopWindowExplainsSoulsAndItsEarnButtonOpensTheQuestsPage) {
    auto window = Open<game::GameLoopWindow>(WindowType::GameLoopWindow);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->elements.size(), 3u);
    window->SetData(game::GameLoopWindowType::Souls);
    // Goes over the elements of the other window types as well, because choosing souls must also
    // leave their roots inactive.
    for (const game::GameLoopWindow::GameLoopElementWrapper& wrapper : window->elements) {
        SCOPED_TRACE(platform::EnumInfo<game::GameLoopWindowType>::ToString(wrapper.WindowType));
        ASSERT_FALSE(wrapper.roots.empty());
        const bool souls = wrapper.WindowType == game::GameLoopWindowType::Souls;
        if (souls) {
            EXPECT_EQ(wrapper.roots.size(), 2u);
        }
        for (const game::GameLoopWindow::GameLoopElement& element : wrapper.roots) {
            ASSERT_TRUE(element.root && element.text);
            EXPECT_EQ(element.root->activeSelf(), souls);
            if (souls) {
                EXPECT_EQ(element.text->text(), game::LocalizationHelper::GetStringByToken(element.localizationToken));
            }
            // The token is looked up for hidden elements too, so a missing translation shows here
            // even for a type this test never selects.
            std::string text;
            EXPECT_TRUE(game::LocalizationHelper::HasLocalization(element.localizationToken, text))
                << element.localizationToken;
        }
    }
    ASSERT_TRUE(window->earnButton);
    window->earnButton->Press();
    // Time for one window to close and the other to open before both are asked for their state.
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(controller->IsWindowActive(WindowType::GameLoopWindow));
    EXPECT_TRUE(controller->IsWindowActive(WindowType::NotebookWindow));
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
}

// Looks at the registered templates themselves, without opening a window or placing a marker in
// the world.
TEST_F(SampleActivities, TheActivityMarkersCarryTheirOwnClasses) {
    Handle<GameObject> chores = platform::Content::GetTemplate(samples::CharacterTaskIndicatorName);
    ASSERT_TRUE(chores);
    EXPECT_TRUE(chores->GetComponent<game::CharacterTaskIndicator>());

    Handle<GameObject> box = platform::Content::GetTemplate(samples::FindBoxIndicatorName);
    ASSERT_TRUE(box);
    Handle<game::FindBoxIndicator> marker = box->GetComponent<game::FindBoxIndicator>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->indicatorType, game::IndicatorType::FindBox);
    ASSERT_TRUE(marker->_timerProgressImage);
    EXPECT_EQ(marker->_timerProgressImage->type, platform::Image::Type::Filled);
    EXPECT_TRUE(marker->_finishButton && marker->_openInfoButton && marker->_watchIcon);
    EXPECT_FALSE(marker->_bodyComponents.empty());
    // Matches are counted because the loop alone would pass with no entry for the box. A second
    // entry would give 2 and fail as well.
    int settings = 0;
    for (const game::IndicatorSetting& setting : samples::SampleIndicatorSettings())
        if (setting.Type == game::IndicatorType::FindBox) {
            ++settings;
            EXPECT_EQ(setting.Prefab, box);
        }
    EXPECT_EQ(settings, 1);
}

TEST_F(SampleActivities, TheEventWindowOpenerGoesWithItsScene) {
    Handle<game::ActivitiesUI> opener = samples::AddSampleActivitiesUI();
    ASSERT_TRUE(opener);
    // One frame is run before the subscription is checked, so the opener has had its start.
    runtime.StepFrames(1);
    EXPECT_TRUE(opener->IsSubscribed());
    EXPECT_EQ(opener->gameObject()->scene(), platform::SceneManager::GetActiveScene());
}

}  // namespace
