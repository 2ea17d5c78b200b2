// A day's chore in the task window: the common reward, portrait, header, description, progress
// and timer; and where its button leads, by the chore's action type.

#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"

#include <map>

#include "ui/shop/ShopWindowController.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/time/DateTime.h"
#include "platform/render/Texture.h"
#include "platform/time/TimeSpan.h"
#include "services/config/RemoteConfigs.h"
#include "ui/config/ObjectView.h"
#include "ui/indicators/IndicatorView.h"
#include "world_ui/tasks/DailyTaskView.h"
#include "activities/TaskActivityModels.h"

namespace more_task_views {
namespace {

using game::ActionType;
using game::DailyTaskView;
using game::Resource;
using game::ResourceType;

// Ann has both icons; Bob has neither. The common reward is ten souls per chore of the day.
class FakeDailyConfig final : public game::IDailyTasksConfig {
public:
    std::map<std::string, platform::Ref<platform::Sprite>> icons, bigIcons;
    // An unknown character yields a null sprite. The lookup uses find because the method is const
    // and must not add an empty entry for the name it was asked about.
    platform::Ref<platform::Sprite> CharacterIcon(const std::string& character) const override {
        auto it = icons.find(character);
        return it == icons.end() ? nullptr : it->second;
    }
    platform::Ref<platform::Sprite> CharacterIconBig(const std::string& character) const override {
        auto it = bigIcons.find(character);
        return it == bigIcons.end() ? nullptr : it->second;
    }
    // The amount follows the number of tasks in the day it is given: the two chores from SetUp
    // make 20 souls, and a third makes 30. A test can therefore tell a reward that was taken again
    // from one that was kept.
    std::vector<Resource> GetCommonReward(const game::DailyTasksTrackable& day) const override {
        return {Resource(ResourceType::Souls, 10.0 * static_cast<double>(day.Tasks.size()))};
    }
    std::string GetDescription(const std::string& character, const std::string& taskID) const override {
        // Both arguments end up in the text, so an expected title such as "Ann asks: merge5"
        // checks the character and the task id together.
        return character + " asks: " + taskID;
    }
};

// A quest marker that counts its taps.
class CountingIndicator final : public game::IndicatorView {
public:
    // Public so that a test can both read it and set it back to zero between taps.
    int clicks = 0;
    void OnClickAction() override { ++clicks; }
};

class DailyTaskViewTest : public MoreTaskViewsFixture {
protected:
    // The base SetUp runs first, because the lines after it already use the trackable and the
    // player data. What follows prepares a day of two chores, a counter for only one of them, and
    // a display name for Ann.
    void SetUp() override {
        MoreTaskViewsFixture::SetUp();
        config = platform::MakeRef<FakeDailyConfig>();
        // The two sprites carry different names, so a check of the sprite name tells the small
        // icon from the big one.
        config->icons["Ann"] = platform::MakeRef<platform::Sprite>(*platform::Sprite::Named("ann_small"));
        config->bigIcons["Ann"] = platform::MakeRef<platform::Sprite>(*platform::Sprite::Named("ann_big"));
        game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, config);
        trackable->DailyTasks->Tasks = {Chore("Ann", "merge5", ActionType::ContentMerged),
                                        Chore("Bob", "orders", ActionType::CompleteOrder)};
        auto statistics = platform::MakeRef<game::StatisticData>();
        game::CollectorActionParams counter("merge5", 5);
        // Two of the five required actions are done, which the chore's line shows as "2/5".
        counter.Count = 2;
        game::CollectorActionData collector;
        // An entry for another id stands first, so the right count appears only if the entry is
        // found by its id and not by its position.
        collector.Params = {game::CollectorActionParams("other", 9), counter};
        // Only merging has a collector. A CompleteOrder chore therefore finds no collector at all,
        // while a merge chore with an unknown id finds the collector but no entry in it.
        statistics->Collectors.Add(ActionType::ContentMerged, collector);
        R().playerData()->ReplaceStatisticData(statistics);
        game::LocalizationHelper::DefaultTermTable().Set("characters/Ann", "Ann the cook");
    }
    void TearDown() override {
        // The configs are reached through static calls and would outlive this test, so they are
        // cleared before the base fixture is taken down.
        game::RemoteConfigs::Clear();
        MoreTaskViewsFixture::TearDown();
    }

    static game::DailyTaskTrackable Chore(const std::string& character, const std::string& id, ActionType type) {
        game::DailyTaskTrackable task;
        task.Character = character;
        task.ID = id;
        task.Type = type;
        return task;
    }
    // The chore is set before the view is opened, so the window already has a task to show. The
    // view is returned so that tests can refresh it or read its rewards, while the window itself
    // is reached through the fixture's member.
    platform::Ref<DailyTaskView> OpenChore(const game::DailyTaskTrackable& task) {
        auto view = platform::MakeRef<DailyTaskView>("DailyTask");
        view->SetTask(task);
        Open(view);
        return view;
    }
    // Dereferences the window, so it may be used only after a view has been opened; the tests
    // assert the window first.
    game::DailyTaskRequirementElement& Line() { return *window->_elements.DailyTaskRequieredItem; }

    // A quest of this location with a marker over it, in creation order.
    Handle<CountingIndicator> AddQuest(const std::string& name, game::QuestType type) {
        game::MetaDataEntity* quest = R().metaData()->CreateEntity();
        quest->AddQuestName(name);
        quest->AddQuestType(type);
        // The quest receives the marker object and the caller receives the counter sitting on it,
        // so a tap that reaches the marker through the quest can be read from clicks.
        auto marker = platform::GameObject::Create("marker_" + name);
        auto indicator = marker->AddComponent<CountingIndicator>();
        quest->AddQuestIcon(marker, {});
        return indicator;
    }

    // Typed as the fake so that SetUp can fill its icon maps; the same object is the one
    // registered as the daily config.
    platform::Ref<FakeDailyConfig> config;
};

TEST_F(DailyTaskViewTest, AChoreShowsTheCommonRewardItsCharacterDescriptionProgressAndTimer) {
    // The entity bears the name of the chore's character, and its view stands at (2, 3, 0), which
    // is the point the expected camera call below must contain.
    auto ann = R().character()->CreateEntity();
    ann->AddName("Ann");
    auto annObject = platform::GameObject::Create("Ann");
    annObject->transform()->set_position({2.0f, 3.0f, 0.0f});
    ann->AddView(Handle<game::ObjectView>(annObject->AddComponent<game::ObjectView>().Get()));

    auto view = OpenChore(Chore("Ann", "merge5", ActionType::ContentMerged));
    ASSERT_TRUE(window);
    // Two chores in the day at ten souls each.
    EXPECT_EQ(view->rewards, (std::vector<Resource>{Resource(ResourceType::Souls, 20)}));
    EXPECT_EQ(window->_elements.Character->spriteName(), "ann_big");
    EXPECT_EQ(window->_elements.Header->text(), "Ann the cook");
    EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((2.00, 3.00, 0.00),2, 1.2)"}));
    EXPECT_TRUE(Active(Line()));
    // A chore uses its own line, so the ordinary requirement slots must all stay hidden.
    for (int i = 0; i < SlotCount; ++i) EXPECT_FALSE(Active(Req(i))) << i;
    EXPECT_EQ(Line().TitleTextElement->text(), "Ann asks: merge5");
    EXPECT_EQ(Line().CountTextElement->text(), "2/5");
    EXPECT_EQ(Caption(), "Buy");

    // The day's timer writes its countdown into the chore's line.
    auto day = platform::MakeRef<game::Cooldown>("DailyTasks", platform::DateTime::Now() + platform::TimeSpan::FromHours(3));
    // The timer is attached, the view enabled and the tick fired by hand, in that order, so the
    // text is written without waiting for real time to pass.
    view->AddTimer(day);
    view->OnEnable();
    day->TimerUpdated();
    EXPECT_EQ(Line().TimeTextElement->text(), day->ToString());
    // Without this check the comparison above would also hold if both texts were empty.
    EXPECT_FALSE(day->ToString().empty());

    // A refresh takes the common reward again: a third chore of the day adds to it.
    trackable->DailyTasks->Tasks.push_back(Chore("Ann", "more", ActionType::ToolsUse));
    view->UpdateData();
    EXPECT_EQ(view->rewards, (std::vector<Resource>{Resource(ResourceType::Souls, 30)}));

    window->Close();
    // Closing takes some frames, so the line is checked only after they have run.
    runtime.StepFrames(3);
    EXPECT_FALSE(Active(Line())) << "hidden with the view";
}

// The title and count are overwritten with "old" before a refresh. Afterwards "old" means the
// refresh did not touch the field, while an empty count means it was written with nothing to show.
TEST_F(DailyTaskViewTest, WithoutIconsCollectorOrConfigurationTheLinesStayAsTheyWere) {
    struct Case {
        const char* name;
        game::DailyTaskTrackable task;
        bool config;
        const char* title;
        const char* count;
    };
    // The row without configuration has to stay last, because the configs cleared for it are not
    // registered again within the loop.
    const Case cases[] = {
        {"a character without icons", Chore("Bob", "orders", ActionType::CompleteOrder), true, "old", "old"},
        {"no collector for the chore", Chore("Ann", "orders", ActionType::CompleteOrder), true, "Ann asks: orders", ""},
        {"no collector entry for the id", Chore("Ann", "gone", ActionType::ContentMerged), true, "Ann asks: gone", ""},
        {"no configuration", Chore("Ann", "merge5", ActionType::ContentMerged), false, "old", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.config) game::RemoteConfigs::Clear();
        auto view = platform::MakeRef<DailyTaskView>("DailyTask");
        view->SetTask(c.task);
        Open(view);
        ASSERT_TRUE(window);
        // Opening the view may already have filled these fields, so they are reset here; what is
        // checked below is the work of UpdateData alone.
        window->_elements.Character->sprite = nullptr;
        Line().TitleTextElement->set_text("old");
        Line().CountTextElement->set_text("old");
        view->UpdateData();
        EXPECT_EQ(Line().TitleTextElement->text(), c.title);
        EXPECT_EQ(Line().CountTextElement->text(), c.count);
        // Where the title was left alone, the portrait must have been left alone too, so the
        // sprite removed above is still missing.
        if (std::string(c.title) == "old") {
            EXPECT_EQ(window->_elements.Character->spriteName(), "");
        }
        window->Close();
        runtime.StepFrames(3);
    }
}

// Where the button leads, over every action type. Quests are walked in order: a plot, an
// injury, a work and a simple-action quest, so chores that match no quest type take the last.
TEST_F(DailyTaskViewTest, TheButtonLeadsToWhereTheChoreIsDone) {
    // The entries of a braced list are evaluated from left to right, so the quests are created in
    // the order written here. The map then sorts its keys by name, which changes only the order in
    // which the counters are visited.
    std::map<std::string, Handle<CountingIndicator>> markers = {
        {"plot", AddQuest("q/plot", game::QuestType::Plot)},
        {"injury", AddQuest("q/heal", game::QuestType::Injury)},
        {"work", AddQuest("q/work", game::QuestType::Work)},
        {"last", AddQuest("q/last", game::QuestType::SimpleAction)},
    };
    // One found box that may be generated, which is what the chest chore needs to lead to the
    // found-box window.
    auto& box = trackable->FindBox;
    box->Boxes.push_back(platform::MakeRef<game::BoxTrackableData>());
    box->Boxes[0]->Status = game::BoxTrackableStatus::Found;
    box->Boxes[0]->NeedGenerate = true;

    // Opens a chore of the given type, taps its button and describes in one string whatever
    // happened. Unwanted side effects add their own words, so a wrong route, a second route, a
    // sound or a window left open all make the comparison fail.
    auto effect = [&](int32_t type) {
        // The counters, the recorded loads and the last shop block survive from one type to the
        // next, so they are reset before the chore is opened.
        for (auto& [name, marker] : markers) marker->clicks = 0;
        loading->loads.clear();
        // Asking for the Empty block overwrites the remembered one, so a Gem block seen after the
        // tap can only come from this chore. Whatever window the request brought up is hidden
        // again on the next line.
        game::ShopWindowController::OpenShopBlock(game::ShopBlockType::Empty, game::WindowSource::Default);
        controller->HideAllWindows();
        runtime.StepFrames(2);
        OpenChore(Chore("Ann", "t", static_cast<ActionType>(type)));
        if (!window) return std::string("no window");
        // Cleared after opening, so that only sounds made from the tap onwards are counted.
        audio.Clear();
        window->_elements.CompleteButton->Click();
        runtime.StepFrames(4);
        std::string result;
        for (auto& [name, marker] : markers)
            if (marker->clicks > 0) result += "quest " + name + " x" + std::to_string(marker->clicks);
        if (!loading->loads.empty()) result += "board";
        Handle<game::BaseWindow> top;
        // The notebook is closed once its tab has been noted, so that it is not still on top when
        // the next type is tried.
        if (controller->GetTopWindow(top) && top && top->ID == NotebookName) {
            result += "notebook tab " + std::to_string(dynamic_cast<game::NotebookWindow&>(*top).LastOpenedViewIndex());
            top->Close();
            runtime.StepFrames(3);
        }
        if (game::ShopWindowController::LastRequestedBlock() == game::ShopBlockType::Gem) result += "gem shop";
        // None of the expected strings contains this ending or the one for an open window, so the
        // tap must stay silent and close the task window for all the types tried.
        if (!ViewSounds().empty()) result += " with sound";
        if (TopWindow() == FindBoxName) result += "found-box window";
        if (window->IsShown()) result += " window left open";
        return result;
    };

    std::map<int32_t, std::string> expected;
    // The board is the general answer for types 3 to 27, and the assignments below replace it for
    // the exceptions. Type 5 keeps "board", for example, while type 13 ends as "quest work x1".
    // Types outside that range have to be listed by hand.
    for (int32_t type = 3; type <= 27; ++type) expected[type] = "board";
    expected[0] = "";
    expected[1] = expected[2] = expected[18] = "quest last x1";
    expected[13] = expected[16] = "quest work x1";
    expected[15] = "quest injury x1";
    expected[17] = "quest plot x1";
    expected[4] = "found-box window";
    expected[11] = expected[12] = "notebook tab 3";
    expected[19] = expected[20] = "gem shop";
    expected[21] = "";
    expected[28] = expected[29] = expected[32] = "";
    // The map is walked in ascending order of type, and the trace names the type that failed.
    for (const auto& [type, result] : expected) {
        SCOPED_TRACE(type);
        EXPECT_EQ(effect(type), result);
    }
}

TEST_F(DailyTaskViewTest, AChestChoreOpensTheFoundBoxWindowOnlyWithABoxOnTheLocation) {
    struct Case {
        const char* name;
        bool claimed, firstCompleted;
        game::BoxTrackableStatus status;
        bool needGenerate;
        bool expected;
    };
    using S = game::BoxTrackableStatus;
    // Each refused row differs from an accepted one in a single field: the second and third from
    // the first by the generate flag and the status, the fifth from the fourth by the completed
    // flag. The fourth is accepted even though its box is not to be generated.
    const Case cases[] = {
        {"a box to find", false, false, S::Found, true, true},
        {"a box not to generate", false, false, S::Found, false, false},
        {"a box rewarded", false, false, S::ReachedReward, true, false},
        {"the tutorial box", true, false, S::OnLocation, false, true},
        {"the tutorial box opened", true, true, S::OnLocation, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, and passed straight to the static check, so no window is
        // needed.
        game::FindBoxTrackableData data;
        data.IsClaimed = c.claimed;
        data.IsFirstCompleted = c.firstCompleted;
        data.Boxes.push_back(platform::MakeRef<game::BoxTrackableData>());
        data.Boxes[0]->Status = c.status;
        data.Boxes[0]->NeedGenerate = c.needGenerate;
        EXPECT_EQ(DailyTaskView::HasBoxOnLocation(data), c.expected);
    }
    // With no boxes in the list there is nothing to open.
    EXPECT_FALSE(DailyTaskView::HasBoxOnLocation(game::FindBoxTrackableData{}));
}

TEST_F(DailyTaskViewTest, WithoutQuestsAQuestChoreDoesNothing) {
    auto view = OpenChore(Chore("Ann", "t", ActionType::HealImp));
    // Capturing starts once the chore is open, so only messages logged while completing are
    // counted.
    platform::LogCapture log;
    Complete();
    // With no quest to go to, the window still closes, and the board is not started in its place.
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(loading->loads.empty());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace
}  // namespace more_task_views
