// The testers' board panel on a merge board with orders (the orders fixture's board, assistant
// and recording panel): the opening sequence through its on-screen buttons and the frame clock,
// the developer time, the resource setters, leaving the level with and without the level editor,
// and the order completion routine with its waits.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "board/engine/LevelEditorLink.h"
#include "board/engine/Project.h"
#include "content/editor/SampleBoardScenes.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/device/Application.h"
#include "platform/base/StaticState.h"
#include "platform/input/Input.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/orders/OrdersFixture.h"
#include "tests/support/TestFolder.h"
#include "tools/testers/BoardCheatMenuBuilder.h"
#include "tools/testers/CheatMenuCore.h"
#include "ui/loading/Loading.h"
#include "testkit/FakeLevelEditor.h"

namespace {

using game::testers::BoardCheatMenu;
using game::testers::CheatMenuCore;
using merge_test::OrderData;
using merge_test::OrderType;
using merge_test::OrdersAssistant;
using merge_test::OrdersSavedData;

// Places the panel over the orders board and keeps three views of it: the builder's handles for
// the on-screen buttons, the panel component itself, and a session the tests own. The tests drive
// the component's fields and commands directly, so they depend on its member names.
class BoardCheatMenuTest : public merge_test::OrdersBoard {
protected:
    void SetUp() override {
        // The base set-up has to come first: the registry that the panel is placed over, and that
        // receives the session below, belongs to it.
        OrdersBoard::SetUp();
        cheats = BoardCheatMenu::Place(registry);
        // A plain pointer that does not keep the panel alive. The test that destroys the panel's
        // object must not use it after that point.
        menu = cheats.menu.Get();
        session = platform::MakeRef<game::SessionInfo>();
        // Making this the current session lets the tests read back what the panel's commands
        // write, such as DevtimeMultiplier, and set what the panel displays, such as Attempt.
        registry->SessionAssistant->set_CurrentSession(session);
    }

    // Presses the sequence's buttons; each entry is the id and the seconds waited before it.
    void Press(const std::vector<std::pair<std::string, double>>& presses) {
        for (const auto& [id, wait] : presses) {
            // A zero wait steps no frame, so such presses follow each other with no game time
            // between them; only the waits use up the window.
            if (wait > 0) runtime->StepSeconds(wait);
            // When no button is found for an id, the id goes straight to the handler the sequence
            // uses, so a case can also send an id that is not on screen.
            platform::Handle<platform::Button> button = cheats.Button(id);
            if (button)
                button->Press();
            else
                menu->CheatButtonPressed(id);
        }
    }
    // Requires the flag and the panel object to agree: a panel that is flagged open but inactive,
    // or active but not flagged, counts as not shown.
    bool PanelShown() const { return menu->isOpen && menu->panel->activeSelf(); }

    BoardCheatMenu cheats;
    CheatMenuCore* menu = nullptr;
    platform::Ref<game::SessionInfo> session;
};

// The opening sequence, in the order in which it has to be pressed.
const std::string A = "TopLeft", B = "TopRight", C = "BottomRight";

// Runs every sequence against the same panel. The window is measured from the first press, so the
// waits add up: 1.2 + 1.2 = 2.4 s still opens, 1.2 + 1.4 = 2.6 s does not.
TEST_F(BoardCheatMenuTest, OpensOnlyWhenTheWholeSequenceComesWithinItsWindowFromTheFirstPress) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> presses;
        bool opens;
    };
    // In "restart inside", the second A drops the progress to 0, so the B and C after it are wrong
    // presses too. In "after a timeout", the 3.0 s wait ends the first attempt, the second A
    // begins a new one, and B and C then take 2.0 s of a full window.
    const std::vector<Case> cases = {
        {"in order", {{A, 0}, {B, 0.3}, {C, 0.3}}, true},
        // The second A is a wrong press: it resets without starting a new attempt.
        {"restart inside", {{A, 0}, {B, 0}, {A, 0}, {B, 0}, {C, 0}}, false},
        {"fresh attempt after a wrong press", {{A, 0}, {C, 0}, {A, 0}, {B, 0}, {C, 0}}, true},
        // Every gap is under the window, the whole is not.
        {"slow", {{A, 0}, {B, 1.2}, {C, 1.4}}, false},
        {"just in time", {{A, 0}, {B, 1.2}, {C, 1.2}}, true},
        // The window starts again after a timed-out attempt.
        {"after a timeout", {{A, 0}, {A, 3.0}, {B, 1.0}, {C, 1.0}}, true},
        {"unknown id", {{A, 0}, {"Other", 0}, {C, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the panel, clearing the progress and refilling the timer make each case
        // independent of the one before. Presses are ignored while the panel is open, and an
        // opening leaves the timer partly used: after "just in time" about 2.4 s of it would be
        // gone.
        menu->ShowCheatsMenu(false);
        menu->index = 0;
        menu->actualTimer = menu->defaultTimer;
        Press(c.presses);
        EXPECT_EQ(PanelShown(), c.opens);
        EXPECT_EQ(menu->index, 0) << "an opening or a failure leaves no progress";
    }
}

TEST_F(BoardCheatMenuTest, AfterAnOpeningTheNextAttemptHasOnlyTheTimeThatRemained) {
    Press({{A, 0}, {B, 1.0}, {C, 1.0}});
    ASSERT_TRUE(PanelShown());
    // The two waits of 1.0 s are what the attempt used up. The tolerance leaves room for the clock
    // advancing in frames.
    EXPECT_NEAR(menu->actualTimer, CheatMenuCore::DefaultTimer - 2.0f, 0.05f) << "the opening keeps what was left";

    // Presses while the panel is open are not counted.
    Press({{A, 0}});
    // A is the right first press, so a counted one would have moved the index to 1.
    EXPECT_EQ(menu->index, 0);

    menu->ShowCheatsMenu(false);
    // Five seconds is longer than the whole window. A timer that ran between attempts would have
    // expired here, and the check below would not find the same remainder.
    runtime->StepSeconds(5.0);
    EXPECT_NEAR(menu->actualTimer, CheatMenuCore::DefaultTimer - 2.0f, 0.05f) << "the clock runs only inside an attempt";
    // The same presses as the first opening no longer fit into the half second left over; the
    // attempt times out and the window is whole again for the next one.
    Press({{A, 0}, {B, 1.0}, {C, 1.0}});
    // The attempt begun by A expires before B arrives a second later, so B and C both meet an
    // index of 0 and are wrong presses. No attempt is running after that, which is why the timer
    // can be compared with its full value without a tolerance.
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(menu->actualTimer, CheatMenuCore::DefaultTimer);
    Press({{A, 0}, {B, 1.0}, {C, 1.0}});
    EXPECT_TRUE(PanelShown());
}

// Covers three kinds of input: a positive number is taken as it is; zero, a negative number and
// NaN become 1; text that does not parse changes nothing, not even the field.
TEST_F(BoardCheatMenuTest, DeveloperTimeIsStoredAboveZeroAndAppliedToTheSession) {
    struct Case {
        const char* text;
        float stored;      // in "devtime" afterwards
        std::string shown;  // in the field afterwards
    };
    const std::vector<Case> cases = {
        {"2.5", 2.5f, "2.5"}, {"0", 1.0f, "1"}, {"-3", 1.0f, "1"}, {"NaN", 1.0f, "1"},
        // Not a number: the stored 4 and the session's speed stay.
        {"abc", 4.0f, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The preference and the session both start from 4, a value no case enters, so an ignored
        // entry (still 4) can be told from one replaced by 1.
        platform::PlayerPrefs::SetFloat("devtime", 4.0f);
        session->SetDevTime(4.0f);
        // Sets the text without the field's change event, so that only the explicit command below
        // can store anything.
        menu->_devTime->SetTextWithoutNotify(c.text);
        menu->SetDevTime();
        // The fallback of -1 matches no expected value, so a missing key fails the check as well.
        EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("devtime", -1.0f), c.stored);
        EXPECT_FLOAT_EQ(session->DevtimeMultiplier, c.stored);
        EXPECT_EQ(menu->_devTime->text(), c.shown);
    }
}

// The key depends on the Application's editor flag. The W and L keys and CloseLevel are tested
// with a different switch, the level editor's presence.
TEST_F(BoardCheatMenuTest, KeyCWorksOnlyWithTheEditorAndHidingReappliesTheStoredTime) {
    platform::PlayerPrefs::SetFloat("devtime", 3.0f);
    platform::InputScript::TapKey(platform::KeyCode::C);
    runtime->StepFrames(3);
    EXPECT_FALSE(menu->isOpen) << "a device build ignores the key";

    platform::Application::set_isEditor(true);
    session->Attempt = 7;
    platform::InputScript::TapKey(platform::KeyCode::C);
    runtime->StepFrames(3);
    ASSERT_TRUE(PanelShown());
    // Opening the panel fills its fields: the attempt count from the session, the developer time
    // from the stored preference.
    EXPECT_EQ(menu->_attemptsCounter->text(), "7");
    EXPECT_EQ(menu->_devTime->text(), "3");

    // Changes the session alone and leaves the stored 3 in place, so the 3 read after hiding can
    // only have come from the preference.
    session->SetDevTime(9.0f);
    platform::InputScript::TapKey(platform::KeyCode::C);
    runtime->StepFrames(3);
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(session->DevtimeMultiplier, 3.0f);
    platform::Application::set_isEditor(false);
}

// W moves the level into Bonus mode; L raises the level-failed event and leaves the mode alone.
// Each refused case breaks one of the three conditions: the level editor, the Match-3 rule, or
// Wait mode.
TEST_F(BoardCheatMenuTest, KeysWAndLActOnlyInTheEditorOnAMatch3LevelWaitingForAMove) {
    struct Case {
        const char* name;
        bool editor;
        bool match3;
        game::PlayingMode mode;
        platform::KeyCode key;
        game::PlayingMode expectedMode;
        bool lost;
    };
    using game::PlayingMode;
    using platform::KeyCode;
    const std::vector<Case> cases = {
        {"win", true, true, PlayingMode::Wait, KeyCode::W, PlayingMode::Bonus, false},
        {"lose", true, true, PlayingMode::Wait, KeyCode::L, PlayingMode::Wait, true},
        {"device build", false, true, PlayingMode::Wait, KeyCode::W, PlayingMode::Wait, false},
        {"device build lose", false, true, PlayingMode::Wait, KeyCode::L, PlayingMode::Wait, false},
        {"while matching", true, true, PlayingMode::Matching, KeyCode::L, PlayingMode::Matching, false},
        {"merge session", true, false, PlayingMode::Wait, KeyCode::W, PlayingMode::Wait, false},
    };
    int failures = 0;
    platform::Delegate<void(game::LevelRule*)> failed = [&](game::LevelRule*) { ++failures; };
    // The event outlives this test while the listener refers to a local counter, so the same
    // delegate is removed again after the loop.
    game::Project::OnLevelFailed() += failed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures = 0;
        testkit::SetLevelEditor(c.editor);
        slots_test::TestRule* played = StartSession(false);
        // The session's Match3Rule is what sets a Match-3 level apart here; the merge case skips
        // the assignment and its key press must do nothing.
        if (c.match3) registry->SessionAssistant->CurrentSession()->Match3Rule = played;
        // The mode has to be in place before the key is tapped, as the key is handled during the
        // frames stepped below.
        played->set_Mode(c.mode);
        platform::InputScript::TapKey(c.key);
        runtime->StepFrames(3);
        EXPECT_EQ(played->Mode(), c.expectedMode);
        EXPECT_EQ(failures, c.lost ? 1 : 0);
    }
    game::Project::OnLevelFailed() -= failed;
    testkit::SetLevelEditor(false);
}

TEST_F(BoardCheatMenuTest, ResourceCommandsSetTheAmountAndIgnoreTextThatIsNotANumber) {
    // Local copies of the two pointers, which the lambdas in the table capture by value.
    CheatMenuCore* const core = menu;
    game::PlayerDataContext* const player = data;
    struct Case {
        const char* name;
        platform::InputField* field;
        std::function<void()> command;
        std::function<int32_t()> read;
    };
    // Pairs each input field with the command that reads it and the player value it sets. Despite
    // its name, movesNumText is the field for the level.
    const std::vector<Case> cases = {
        {"coins", core->_goldAmount.Get(), [core] { core->SetGold(); },
         [player] { return player->coins()->value; }},
        {"gems", core->_crystalsAmount.Get(), [core] { core->SetCrystals(); },
         [player] { return player->gems()->value; }},
        {"energy", core->_energyAmount.Get(), [core] { core->SetEnergy(); },
         [player] { return player->energy()->value; }},
        {"level", core->movesNumText.Get(), [core] { core->SetLevel(); },
         [player] { return player->level()->value; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.field, nullptr);
        c.field->SetTextWithoutNotify("30");
        c.command();
        EXPECT_EQ(c.read(), 30);
        // Running the command a second time on the same text would give 60 if it added to the
        // amount.
        c.command();
        EXPECT_EQ(c.read(), 30) << "set again, not added";
        // "1.5" is refused whole rather than cut down to 1: these commands take integers only.
        for (const char* bad : {"abc", "", "1.5"}) {
            c.field->SetTextWithoutNotify(bad);
            c.command();
            EXPECT_EQ(c.read(), 30) << bad;
        }
    }
}

TEST_F(BoardCheatMenuTest, ThePanelShowsTheOrderIndexAndTheToolsAndSetsThem) {
    // Holds the tool counts that SetTools changes and that the checks below read back.
    platform::Handle<game::MergeToolsPanel> tools =
        platform::GameObject::Create("Tools")->AddComponent<game::MergeToolsPanel>();
    OrdersSavedData saved;
    saved.PredefinedOrderIndex = 3;
    saved.CompletedPredefinedIndexes = {-1, 0, 1, 2};
    assistant->LoadOrders(saved);

    menu->ShowCheatsMenu(true);
    EXPECT_EQ(menu->_orderIndex->text(), "3");
    std::vector<std::string> listed;
    for (const auto& option : menu->_toolDropdown->options) listed.push_back(option.text);
    std::vector<std::string> templates;
    // The dropdown has to list the tools in the pool's order, because a selection is only a
    // position and the test finds the tool's name by that same position.
    for (game::AMergeTool* tool : pool->GetPrefabList<game::AMergeTool>()) templates.push_back(tool->name());
    ASSERT_FALSE(templates.empty());
    EXPECT_EQ(listed, templates) << "pool order";

    menu->_orderIndex->SetTextWithoutNotify("5");
    menu->SetOrderIndex();
    EXPECT_EQ(assistant->GetPredefinedOrderIndex(), 5);

    // Cannot be negative, since the list was asserted not to be empty.
    const int32_t last = static_cast<int32_t>(templates.size()) - 1;
    menu->_toolDropdown->SetValueWithoutNotify(last);
    menu->_toolAmount->SetTextWithoutNotify("7");
    menu->SetTools();
    EXPECT_EQ(tools->GetToolCount(templates.back()), 7);
    // Not a number, or no tool at that place: nothing changes.
    menu->_toolAmount->SetTextWithoutNotify("x");
    menu->SetTools();
    menu->_toolDropdown->options.clear();
    // One past the last template. The amount of 9 is valid, so the position alone is the reason
    // for ignoring the command, and the count stays at 7.
    menu->_toolDropdown->SetValueWithoutNotify(static_cast<int32_t>(templates.size()));
    menu->_toolAmount->SetTextWithoutNotify("9");
    menu->SetTools();
    EXPECT_EQ(tools->GetToolCount(templates.back()), 7);
}

// CloseLevel has two exclusive outcomes: with the level editor the design mode flips and no scene
// is unloaded; without it the mode stays and one scene is unloaded.
TEST_F(BoardCheatMenuTest, CloseLevelTogglesTheEditorsModeWhenItIsPresentElseUnloadsTheScene) {
    for (bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "editor" : "game");
        testkit::SetLevelEditor(editor);
        // Both values are read before the call because the checks are relative: the mode is
        // toggled, not set, and the list of unloaded scenes keeps growing across the passes.
        const bool designMode = game::LevelEditorLink::IsDesignMode();
        const size_t unloaded = game::Loading::UnloadedScenes().size();
        menu->CloseLevel();
        EXPECT_EQ(game::LevelEditorLink::IsDesignMode(), editor ? !designMode : designMode);
        EXPECT_EQ(game::Loading::UnloadedScenes().size(), editor ? unloaded : unloaded + 1);
        // Nothing in this test opens the panel beforehand; it is CloseLevel that leaves it shown.
        EXPECT_TRUE(PanelShown());
    }
    testkit::SetLevelEditor(false);
}

// The order kinds, as they stand on the board before the routine.
struct Listed {
    OrderType type;
    // Matters for the MergeTerminable entries: 0 means no termination time, and the routine passes
    // such an order over.
    int64_t terminationTime;
    // When false, the order gets WaitingAppearTime as its AppearTime and the routine has to show
    // it before completing it.
    bool shown;
};

TEST_F(BoardCheatMenuTest, TheSequenceOpensThePanelAndItCompletesTheOrdersWithTheirWaits) {
    // Only our orders on the board; new ones come once the routine completes some.
    assistant->ToggleGeneration(false);
    OrdersSavedData saved;
    saved.CompletedPredefinedIndexes = {-1};
    assistant->LoadOrders(saved);
    ASSERT_TRUE(assistant->Orders().empty());
    // The positions matter, as the checks below refer to them: 0, 2, 4 and 5 are to be completed,
    // 1 and 6 are meta orders, and 3 is timed without a termination time.
    const std::vector<Listed> listed = {
        {OrderType::Merge, 0, true},
        {OrderType::MetaBuilding, 0, true},
        {OrderType::Merge, 0, false},
        {OrderType::MergeTerminable, 0, true},
        {OrderType::MergeTerminable, 100, true},
        {OrderType::ForcelyAddedForTutorial, 0, false},
        {OrderType::MetaSimpleAction, 0, false},
    };
    std::vector<platform::Ref<OrderData>> ours;
    for (const Listed& l : listed) {
        auto order = platform::MakeRef<OrderData>(Order({merge_test::ItemData("ShellElement", 1, 1)}, {}, l.type));
        order->TerminationTime = l.terminationTime;
        order->AppearTime = l.shown ? 0 : OrderData::WaitingAppearTime;
        assistant->TryAddOrder(order);
        // These references keep the orders alive after the assistant lets go of them, so the raw
        // pointers recorded by the listener can still be compared.
        ours.push_back(order);
    }
    ASSERT_EQ(assistant->Orders().size(), listed.size());
    // Generation is switched back on only once the seven orders are counted, so that replacements
    // can arrive while the routine runs.
    assistant->ToggleGeneration(true);

    std::vector<std::pair<OrderData*, float>> completed;
    platform::Delegate<void(OrderData*)> listener = [&](OrderData* order) {
        completed.emplace_back(order, platform::Time::time());
    };
    OrdersAssistant::OnCompleteMergeOrder() += listener;

    Press({{A, 0}, {B, 0.2}, {C, 0.2}});
    ASSERT_TRUE(PanelShown());
    // The tester's press on the panel's command button.
    platform::Handle<platform::Button> complete;
    for (const platform::Handle<platform::Button>& button :
         menu->panel->GetComponentsInChildren<platform::Button>(true))
        if (button->gameObject()->name() == "CompleteActiveOrdersANdStartNew") complete = button;
    ASSERT_TRUE(complete);
    // Taken before the click, because the first shown order is completed without any wait and its
    // offset must come out as 0.
    const float start = platform::Time::time();
    complete->onClick.Invoke();
    EXPECT_FALSE(PanelShown());
    // The routine belongs to the orders' object: the panel may go at once.
    platform::Object::Destroy(platform::Handle<platform::Object>(cheats.menu->gameObject()));
    // Well past the last expected completion at 3.0 s, so a surplus completion would be recorded
    // too and would break the count below.
    runtime->StepSeconds(12.0);
    OrdersAssistant::OnCompleteMergeOrder() -= listener;

    // A shown order is completed at once and followed by 0.6 s; one not yet shown is shown
    // first and completed 0.6 s later.
    const std::vector<std::pair<OrderData*, float>> expected = {
        {ours[0].get(), 0.0f}, {ours[2].get(), 1.2f}, {ours[4].get(), 1.8f}, {ours[5].get(), 3.0f}};
    // Traced: order 0 completes at 0.0 and its pause ends at 0.6; order 2 is shown then, completes
    // at 1.2 and pauses to 1.8; order 4 completes at 1.8 and pauses to 2.4; order 5 is shown then
    // and completes at 3.0. Exactly four entries also means that none of the replacement orders
    // was completed.
    ASSERT_EQ(completed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(completed[i].first, expected[i].first);
        EXPECT_NEAR(completed[i].second - start, expected[i].second, 0.05f);
    }
    // The meta orders stay as they were (the timed order without a termination time is the
    // assistant's own to end; the list above shows the routine left it alone).
    for (size_t i : {1u, 6u}) {
        SCOPED_TRACE(i);
        EXPECT_NE(std::find(assistant->Orders().begin(), assistant->Orders().end(), ours[i]), assistant->Orders().end());
    }
    // This order began hidden, so the routine must not show orders that it is not going to
    // complete, apart from the new ones.
    EXPECT_EQ(ours[6]->AppearTime, OrderData::WaitingAppearTime);
    // The orders that came in place of the completed ones are all shown.
    int32_t newOrders = 0;
    for (const platform::Ref<OrderData>& order : assistant->Orders()) {
        if (std::find(ours.begin(), ours.end(), order) != ours.end()) continue;
        ++newOrders;
        EXPECT_EQ(order->AppearTime, 0);
    }
    // Without this the loop above would pass even if no replacement had arrived.
    EXPECT_GT(newOrders, 0);
}

// Uses no fixture: the test starts its own runtime between two resets of the static state, then
// loads and unloads each sample scene in turn to see that the panel comes and goes with it.
TEST(BoardCheatScenes, EachLoadOfABoardSceneGetsOnePanelOverItsOwnRegistry) {
    platform::StaticRegistry::ResetAll();
    // Held in an optional so that it can be destroyed at a chosen point, before the final reset
    // and the removal of the preferences folder.
    std::optional<platform::Runtime> runtime;
    runtime.emplace();
    const std::filesystem::path prefs = test_support::FreshTestFolder("testers_board_scenes");
    platform::PlayerPrefs::Use(prefs.string());
    // Registering twice is deliberate: a scene load must still produce one panel, which the count
    // of menus checks.
    BoardCheatMenu::RegisterBoardScenes();
    BoardCheatMenu::RegisterBoardScenes();
    for (std::string_view name : {game::samples::Match3SceneName, game::samples::MergeSceneName}) {
        SCOPED_TRACE(std::string(name));
        platform::SceneManager::LoadSceneAsync(name, platform::LoadSceneMode::Additive);
        // Loading is asynchronous, so frames have to run before the scene's objects can be
        // searched.
        ASSERT_TRUE(runtime->RunUntil([&] { return platform::SceneManager::GetSceneByName(name).isLoaded(); }, 60));
        const platform::Scene scene = platform::SceneManager::GetSceneByName(name);
        std::vector<platform::Handle<CheatMenuCore>> menus;
        platform::Handle<game::RunTime> registry;
        for (const auto& root : scene.GetRootGameObjects()) {
            // The search includes inactive objects and covers every root, so a second panel
            // anywhere in the scene would be counted.
            for (const auto& found : root->GetComponentsInChildren<CheatMenuCore>(true)) menus.push_back(found);
            if (!registry) registry = root->GetComponent<game::RunTime>();
        }
        ASSERT_EQ(menus.size(), 1u);
        // Ties the panel to the registry found on a root of the same scene, not to one from
        // another loaded scene.
        EXPECT_EQ(menus[0]->runTimeData, registry);
        EXPECT_FALSE(menus[0]->panel->activeSelf());
        platform::SceneManager::UnloadSceneAsync(name);
        ASSERT_TRUE(runtime->RunUntil([&] { return !platform::SceneManager::GetSceneByName(name).isLoaded(); }, 60));
        // One more frame after the unload lets the destruction of the scene's objects finish
        // before the search for leftovers.
        runtime->StepFrames(1);
        EXPECT_FALSE(platform::Object::FindObjectOfType<CheatMenuCore>()) << "the panel goes with its scene";
    }
    runtime.reset();
    platform::StaticRegistry::ResetAll();
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be removed neither throws nor fails the
    // test.
    std::filesystem::remove_all(prefs, ignored);
}

// Checks the rule the completion routine selects by. Order types are flags that can be combined:
// adding the tutorial flag to Merge keeps an order completable, while adding a meta flag rules it
// out.
TEST(BoardCheatOrders, OnlyMergeTimedAndTutorialOrdersAreCompletable) {
    struct Case {
        OrderType type;
        int64_t terminationTime;
        bool completable;
    };
    // MergeTerminable appears twice because its answer depends on the termination time: 0 is
    // refused, 5 is accepted.
    const std::vector<Case> cases = {
        {OrderType::Merge, 0, true},
        {OrderType::MergeTerminable, 0, false},
        {OrderType::MergeTerminable, 5, true},
        {OrderType::ForcelyAddedForTutorial, 0, true},
        {OrderType::Merge | OrderType::ForcelyAddedForTutorial, 0, true},
        {OrderType::MetaBuilding, 0, false},
        {OrderType::Merge | OrderType::MetaSimpleAction, 0, false},
        {OrderType::DecorationState, 0, false},
        {OrderType::OneTimeSpawnerEvent, 0, false},
    };
    for (const Case& c : cases) {
        // The trace shows the flags as a number, so the two MergeTerminable cases print the same
        // value and differ only in the expected result.
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        OrderData order;
        order.OrderType = c.type;
        order.TerminationTime = c.terminationTime;
        EXPECT_EQ(CheatMenuCore::IsCompletable(order), c.completable);
    }
}

}  // namespace
