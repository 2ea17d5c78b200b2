// The notebook's section of the day's chores, built as a template would lay it out: five rows, the
// timer, the souls count and the reward button; the task window and the notebook shown through
// the window manager.

#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"

#include <map>

#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/render/Texture.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "services/config/RemoteConfigs.h"
#include "world_ui/notebook/DailyTaskItem.h"
#include "world_ui/notebook/DailyTasksNotebookView.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"
#include "world_ui/tasks/DailyTaskView.h"
#include "activities/TaskActivityModels.h"

namespace more_task_views {
namespace {

using game::ActionType;
using game::DailyTaskItem;
using game::DailyTasksNotebookView;
using game::Resource;
using game::ResourceType;

// Number of rows Build lays out. Days in these tests never hold more chores than this, and a
// shorter day leaves spare rows that the section must hide.
constexpr int RowCount = 5;

// Ann has an icon, Bob has none. The common reward is ten souls per chore of the day.
class FakeDailyConfig final : public game::IDailyTasksConfig {
public:
    // SetUp fills in only Ann, so a lookup for any other name takes the missing-icon path.
    std::map<std::string, platform::Ref<platform::Sprite>> icons;
    platform::Ref<platform::Sprite> CharacterIcon(const std::string& character) const override {
        auto it = icons.find(character);
        // An unknown character yields a null sprite instead of an error. The row for Bob must cope
        // with that.
        return it == icons.end() ? nullptr : it->second;
    }
    platform::Ref<platform::Sprite> CharacterIconBig(const std::string&) const override { return nullptr; }
    std::vector<Resource> GetCommonReward(const game::DailyTasksTrackable& day) const override {
        // The reward grows with the length of the day and ignores completion: three chores give
        // 10.0 * 3 = 30 souls, the figure the counter test expects.
        return {Resource(ResourceType::Souls, 10.0 * static_cast<double>(day.Tasks.size()))};
    }
    std::string GetDescription(const std::string& character, const std::string& taskID) const override {
        // Joins both arguments so that a title proves which chore filled the row: "Ann" and
        // "merge5" become "Ann: merge5".
        return character + ": " + taskID;
    }
};

// The two colours differ, as do the two back sprites in Build, so each one tells which state was
// last applied to a row.
const platform::Color DoneColor = platform::Color(0.5f, 0.5f, 0.5f, 1.0f);
const platform::Color OpenColor = platform::Color(1.0f, 0.0f, 0.0f, 1.0f);

// Shared set-up for the section's tests. Each test fills the day's chores and their collector
// progress first, then activates the root, because enabling is what makes the section read that
// state.
class DailyTasksNotebookViewTest : public MoreTaskViewsFixture {
protected:
    void SetUp() override {
        MoreTaskViewsFixture::SetUp();
        config = platform::MakeRef<FakeDailyConfig>();
        config->icons["Ann"] = platform::Sprite::Named("ann");
        // The configuration is registered through a static call, so it outlives the fixture object
        // unless TearDown clears it.
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, config);
        statistics = platform::MakeRef<game::StatisticData>();
        // Tests go on editing this object after handing it over and expect the section to see the
        // changes on its next refresh.
        R().playerData()->ReplaceStatisticData(statistics);
        // A started day is the default, so most tests only have to supply chores.
        trackable->DailyTasks->IsStarted = true;
        Build();
    }
    void TearDown() override {
        game::RemoteConfigs::Clear();
        MoreTaskViewsFixture::TearDown();
    }

    // The section starts inactive, as its page does until the notebook selects it.
    void Build() {
        root = platform::GameObject::Create("DailyTasks", platform::TransformKind::Rect);
        // Deactivating the root before the component is added holds back its enabling until every
        // field below has been assigned.
        root->SetActive(false);
        section = root->AddComponent<DailyTasksNotebookView>();
        section->_view = Child(root, "View");
        section->_timer = Label(section->_view, "Timer");
        section->_rewardCounter = Label(section->_view, "Souls");
        auto buttonObject = Child(section->_view, "Reward");
        section->_rewardButton = buttonObject->AddComponent<game::DailyTaskRewardButton>();
        section->_rewardButton->button = buttonObject->AddComponent<platform::Button>();
        section->_rewardButton->clickType = "";
        for (int i = 0; i < RowCount; ++i) {
            auto object = Child(section->_view, "Row" + std::to_string(i));
            auto row = object->AddComponent<DailyTaskItem>();
            row->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
            // The background sits on the row object itself, while mark, title and progress are
            // children. That lets the section hide one of them and still show the row.
            row->_back = object->AddComponent<platform::Image>();
            row->_mark = Child(object, "Mark")->AddComponent<platform::Image>();
            row->_backSprite = platform::Sprite::Named("back_open");
            row->_backSpriteCompleted = platform::Sprite::Named("back_done");
            row->_title = Label(object, "Title");
            row->_progress = Label(object, "Progress");
            row->_colorCompleted = DoneColor;
            row->_colorNoneCompleted = OpenColor;
            row->_button = Child(object, "Button")->AddComponent<platform::Button>();
            // The order of insertion matters: row i is expected to show chore i of the day.
            section->_items.push_back(row);
        }
    }
    // Enabling refreshes the section, as each showing of its page does.
    void Reshow() {
        // Switching off first guarantees a real change to active, whether or not the root was
        // already on. Activating an active root would not enable the section again.
        root->SetActive(false);
        root->SetActive(true);
    }

    // The completed flag is independent of collector progress, so a test that wants both must set
    // both, as with "orders" flagged done and counted 4 of 4.
    static game::DailyTaskTrackable Chore(const std::string& character, const std::string& id, ActionType type,
                                          bool completed = false) {
        game::DailyTaskTrackable task;
        task.Character = character;
        task.ID = id;
        task.Type = type;
        task.IsCompleted = completed;
        return task;
    }
    // A collector entry of the chore with that progress.
    void Progress(ActionType type, const std::string& id, int32_t count, int32_t target) {
        game::CollectorActionParams entry(id, target);
        entry.Count = count;
        // There is one collector per action type, holding an entry for each chore of that type.
        // The five "old" chores therefore share a single CompleteOrder collector.
        if (game::CollectorActionData* collector = statistics->Collectors.Find(type)) {
            // Appends without looking for the same id, so a second call for a chore adds another
            // entry and does not update the first. To change progress later, edit the stored
            // entry.
            collector->Params.push_back(entry);
            return;
        }
        game::CollectorActionData collector;
        collector.Params = {entry};
        statistics->Collectors.Add(type, collector);
    }

    // The index is not checked, so i must lie between 0 and RowCount - 1.
    DailyTaskItem& Row(int i) { return *section->_items[static_cast<size_t>(i)]; }
    // Reads the element's own active flag, so a hidden parent does not make its children count as
    // hidden here.
    static bool Shown(const platform::Behaviour& element) { return element.gameObject()->activeSelf(); }

    platform::Ref<FakeDailyConfig> config;
    platform::Ref<game::StatisticData> statistics;
    Handle<platform::GameObject> root;
    Handle<DailyTasksNotebookView> section;
};

TEST_F(DailyTasksNotebookViewTest, TheSectionShowsOnlyWhileTheDayRunsAndItsRewardIsNotTaken) {
    struct Case {
        const char* name;
        bool started, rewardTaken, hasState;
        bool shown;
    };
    const Case cases[] = {
        {"running", true, false, true, true},
        {"not started", false, false, true, false},
        {"reward taken", true, true, true, false},
        {"no saved state", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new day, which also restores the state after a case that set it
        // to null.
        trackable->DailyTasks = platform::MakeRef<game::DailyTasksTrackable>();
        trackable->DailyTasks->IsStarted = c.started;
        trackable->DailyTasks->IsRewardRecieved = c.rewardTaken;
        trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged)};
        // Must come last, since the lines above write through the pointer.
        if (!c.hasState) trackable->DailyTasks = nullptr;
        Reshow();
        // The check is on the view and not on the root: the root carries the component and has to
        // stay active for it to be enabled at all.
        EXPECT_EQ(section->_view->activeSelf(), c.shown);
    }
}

TEST_F(DailyTasksNotebookViewTest, RowsAreOpenOrDoneByTheCollectorsAndAShorterDayHidesTheSpareRows) {
    // Yesterday: five chores, all open.
    for (int i = 0; i < RowCount; ++i) {
        trackable->DailyTasks->Tasks.push_back(Chore("Bob", "old" + std::to_string(i), ActionType::CompleteOrder));
        Progress(ActionType::CompleteOrder, "old" + std::to_string(i), 0, 3);
    }
    root->SetActive(true);
    // Confirms that all five rows are visible first, so the later check on rows 3 and 4 proves
    // that the refresh hid them.
    for (int i = 0; i < RowCount; ++i) EXPECT_TRUE(Shown(Row(i))) << i;

    // Today: one open, one finished, one without a collector entry (counts as done).
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged),
                                    Chore("Bob", "orders", ActionType::CompleteOrder, true),
                                    Chore("Bob", "chests", ActionType::OpenChest, true)};
    Progress(ActionType::ContentMerged, "merge5", 2, 5);
    // The CompleteOrder collector still holds yesterday's five entries at 0 of 3. The row has to
    // find its entry by id, as taking the first one would leave "orders" open.
    Progress(ActionType::CompleteOrder, "orders", 4, 4);
    Reshow();

    struct Want {
        bool open;
        const char* progress;
        const char* title;
        const char* icon;
    };
    const Want want[] = {{true, "2/5", "Ann: merge5", "ann"}, {false, "", "Bob: orders", ""}, {false, "", "Bob: chests", ""}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        DailyTaskItem& row = Row(i);
        const Want& w = want[i];
        EXPECT_TRUE(Shown(row));
        EXPECT_EQ(row._task.ID, trackable->DailyTasks->Tasks[static_cast<size_t>(i)].ID);
        EXPECT_EQ(Shown(*row._mark), !w.open);
        EXPECT_EQ(Shown(*row._progress), w.open);
        // A finished row hides its progress label, so whatever text remains in it is not compared.
        if (w.open) {
            EXPECT_EQ(row._progress->text(), w.progress);
        }
        EXPECT_EQ(row._back->spriteName(), w.open ? "back_open" : "back_done");
        EXPECT_EQ(row._title->color, w.open ? OpenColor : DoneColor);
        EXPECT_EQ(row._button->interactable(), w.open);
        // Finished rows keep their titles as long as another chore of the day is open.
        EXPECT_TRUE(Shown(*row._title));
        EXPECT_EQ(row._title->text(), w.title);
        EXPECT_EQ(row._icon->spriteName(), w.icon);
    }
    // Rows four and five would otherwise still offer yesterday's chores.
    EXPECT_FALSE(Shown(Row(3)));
    EXPECT_FALSE(Shown(Row(4)));
    // Not every chore is done: no reward yet.
    EXPECT_FALSE(Shown(*section->_rewardButton));
}

TEST_F(DailyTasksNotebookViewTest, WithEveryChoreDoneRowsLoseTheirTitlesAndTheRewardAndSoulsShow) {
    // "heal" gets no collector entry below and so counts as done, which completes the day together
    // with 5 of 5 and 4 of 4.
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged, true),
                                    Chore("Bob", "orders", ActionType::CompleteOrder, true),
                                    Chore("Ann", "heal", ActionType::HealImp, true)};
    Progress(ActionType::ContentMerged, "merge5", 5, 5);
    Progress(ActionType::CompleteOrder, "orders", 4, 4);
    root->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shown(*Row(i)._mark));
        EXPECT_FALSE(Shown(*Row(i)._progress));
        // Unlike on a partly finished day, the titles go once nothing is left to do.
        EXPECT_FALSE(Shown(*Row(i)._title));
        EXPECT_FALSE(Row(i)._button->interactable());
    }
    EXPECT_TRUE(Shown(*section->_rewardButton));
    EXPECT_EQ(section->_rewardCounter->text(), "30");
}

TEST_F(DailyTasksNotebookViewTest, AMissingConfigurationKeepsIconsTitlesAndSoulsButStillMarksProgress) {
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged)};
    Progress(ActionType::ContentMerged, "merge5", 1, 5);
    root->SetActive(true);
    // The first showing must have filled the row, or the checks for kept values below would prove
    // nothing.
    ASSERT_EQ(Row(0)._title->text(), "Ann: merge5");
    // Plants a known text, so the later check does not depend on what the first showing wrote for
    // an unfinished day.
    section->_rewardCounter->set_text("10");

    game::RemoteConfigs::Clear();
    // Raises the stored count from 1 to 5 of 5 while the chore's own completed flag stays false.
    // The mark expected below therefore comes from the collector alone.
    statistics->Collectors.Find(ActionType::ContentMerged)->Params[0].Count = 5;
    Reshow();
    EXPECT_EQ(Row(0)._icon->spriteName(), "ann");
    EXPECT_EQ(Row(0)._title->text(), "Ann: merge5");
    // The only chore is now done, which with a configuration present would hide the title. Without
    // one the refresh leaves it as it was.
    EXPECT_TRUE(Shown(*Row(0)._title));
    EXPECT_EQ(section->_rewardCounter->text(), "10");
    EXPECT_TRUE(Shown(*Row(0)._mark));
}

TEST_F(DailyTasksNotebookViewTest, TheTimerLabelFollowsTheDayWhileEnabledAndItsEndRefreshesTheSection) {
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged)};
    // The timer is set before the section is enabled, so there is a day to follow from the first
    // showing. Three hours keep it from running out during the test; its end is raised by hand.
    R().playerData()->SetTimer(game::CooldownTypes::DailyTasks, platform::DateTime::Now() + platform::TimeSpan::FromHours(3));
    auto day = R().playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value;
    ASSERT_TRUE(day);
    root->SetActive(true);
    day->TimerUpdated();
    // Rules out a match between two empty strings in the next comparison.
    EXPECT_FALSE(section->_timer->text().empty());
    EXPECT_EQ(section->_timer->text(), day->ToString());

    // The day's end refreshes: today's reward was taken meanwhile.
    trackable->DailyTasks->IsRewardRecieved = true;
    // The view was shown when the section was enabled, so only a refresh caused by this event can
    // hide it.
    day->OnTimerComplete.Invoke();
    EXPECT_FALSE(section->_view->activeSelf());

    // Disabled, the section neither follows nor refreshes.
    trackable->DailyTasks->IsRewardRecieved = false;
    // With the reward no longer taken, a refresh would show the view again, and a followed timer
    // would overwrite "kept". Both staying put proves that the disabled section ignores the
    // events.
    section->_timer->set_text("kept");
    root->SetActive(false);
    day->TimerUpdated();
    day->OnTimerComplete.Invoke();
    EXPECT_EQ(section->_timer->text(), "kept");
    EXPECT_FALSE(section->_view->activeSelf());
}

TEST_F(DailyTasksNotebookViewTest, ARowTapHidesTheWindowsAndOpensItsCharactersChore) {
    // Both chores are unfinished, since a finished row's button is not interactable.
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged),
                                    Chore("Bob", "orders", ActionType::CompleteOrder)};
    Progress(ActionType::ContentMerged, "merge5", 1, 5);
    Progress(ActionType::CompleteOrder, "orders", 1, 4);
    controller->Show(game::WindowType::NotebookWindow, std::function<void(game::IWindow*)>(), game::WindowSource::Default);
    // The window needs frames to come up before it can be reported as the top one.
    runtime.StepFrames(2);
    ASSERT_EQ(TopWindow(), NotebookName);
    root->SetActive(true);
    // Drops sounds from opening the notebook, so the click found later belongs to the tap.
    audio.Clear();

    // Taps the second row, so a window that merely opened the day's first chore would fail the
    // checks on id and character.
    Row(1)._button->onClick.Invoke();
    runtime.StepFrames(3);
    EXPECT_TRUE(audio.WasPlayed("click"));
    EXPECT_FALSE(controller->IsWindowActive(game::WindowType::NotebookWindow));
    EXPECT_EQ(TopWindow(), WindowName);
    Handle<game::BaseWindow> top;
    ASSERT_TRUE(controller->GetTopWindow(top));
    // The cast gives null for any other kind of window, and the assertion then stops the test
    // before the pointer is used.
    auto* taskWindow = dynamic_cast<game::TaskWindow*>(top.Get());
    ASSERT_NE(taskWindow, nullptr);
    auto* chore = dynamic_cast<game::DailyTaskView*>(taskWindow->GetView().get());
    ASSERT_NE(chore, nullptr);
    ASSERT_NE(chore->Task(), nullptr);
    EXPECT_EQ(chore->Task()->ID, "orders");
    EXPECT_EQ(chore->Task()->Character, "Bob");
}

TEST_F(DailyTasksNotebookViewTest, TheRewardButtonHidesTheWindowsBeforeItsClaim) {
    // One completed chore without a collector entry is enough to finish the day, which brings up
    // the reward button.
    trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged, true)};
    controller->Show(game::WindowType::NotebookWindow, std::function<void(game::IWindow*)>(), game::WindowSource::Default);
    runtime.StepFrames(2);
    ASSERT_EQ(TopWindow(), NotebookName);
    root->SetActive(true);
    ASSERT_TRUE(Shown(*section->_rewardButton));
    section->_rewardButton->Click();
    runtime.StepFrames(3);
    EXPECT_FALSE(controller->IsWindowActive(game::WindowType::NotebookWindow));
}

}  // namespace
}  // namespace more_task_views
