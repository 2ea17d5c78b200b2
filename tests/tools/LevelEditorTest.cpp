// The editor core over its own two board scenes: the saved state, the rule choice and the board
// scene switching, the level change (and two of them asked for at once), the two modes with the
// merge board's test play, and the working folder check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "board/engine/LevelEditorLink.h"
#include "board/engine/Project.h"
#include "board/generation/DropDebugger.h"
#include "platform/device/Application.h"
#include "board/session/SessionInfo.h"
#include "merge/save/MergeGameData.h"
#include "platform/json/Json.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/ChoseFolderDialog.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/LevelEditorLoader.h"
#include "tools/editor/LevelEditorState.h"

namespace editor_test {
namespace {

using game::editor::BoostersEditorData;
using game::editor::LevelEditorState;
using platform::LogType;

// The whole JSON text is compared as a string, so the order of the keys counts as much as their
// values. BoostersData appears here as an object with two empty lists even though the reference in
// a new state is null: the writer puts out the empty shape instead of a null.
constexpr const char* FreshState =
    R"({"LevelsFolder":"","BoostersData":{"CumulitiveBoostersParams":{"Boosters":[]},"BoostersParams":{"Boosters":[]}},)"
    R"("IsDifficultyTweakEnabled":true,"ChosenLevelRule":""})";

TEST(LevelEditorStateRecord, AFreshStateAndOneWithBothBoosterListsAreWrittenInTheirOrder) {
    LevelEditorState fresh;
    EXPECT_FALSE(fresh.BoostersData) << "a new state has no booster set-up";
    EXPECT_EQ(platform::JsonUtility::ToJson(fresh), FreshState);

    LevelEditorState state;
    state.LevelsFolder = "/levels";
    state.ChosenLevelRule = "MergeDragRule";
    state.IsDifficultyTweakEnabled = false;
    state.BoostersData = platform::MakeRef<BoostersEditorData>();
    // The constructor takes the type, then the colour, then the amount: (Sling, 3, 2) is written
    // below as Type 1, Amount 2, Color 3. IsUnlocked is not among its arguments and is set
    // separately.
    game::editor::CumulitiveBoosterEditorParams character(game::M3BoosterType::Sling, 3, 2);
    character.IsUnlocked = true;
    state.BoostersData->CumulitiveBoostersParams.Boosters.push_back(character);
    // The order differs for this plain booster: type, unlocked, amount. (Glove, false, 5) comes
    // out as Type 2, Amount 5, IsUnlocked false.
    state.BoostersData->BoostersParams.Boosters.emplace_back(game::M3BoosterType::Glove, false, 5);
    const std::string json = platform::JsonUtility::ToJson(state);
    EXPECT_EQ(json,
              R"({"LevelsFolder":"/levels","BoostersData":{"CumulitiveBoostersParams":{"Boosters":[)"
              R"({"Type":1,"Amount":2,"IsUnlocked":true,"Color":3}]},"BoostersParams":{"Boosters":[)"
              R"({"Type":2,"Amount":5,"IsUnlocked":false}]}},"IsDifficultyTweakEnabled":false,)"
              R"("ChosenLevelRule":"MergeDragRule"})");
    // Reading the text and writing it again compares the two states through their JSON, so a field
    // lost or changed on the way in shows as a difference in the string.
    auto back = platform::JsonUtility::FromJson<LevelEditorState>(json);
    ASSERT_TRUE(back && back->BoostersData);
    EXPECT_EQ(platform::JsonUtility::ToJson(*back), json);
}

// Gives these tests their suite name and the helpers of EditorScenes. Each test sets the stage
// first and makes the editor afterwards: the board scenes and any stored state have to be in place
// before MakeEditor, because the offered rules and the chosen one follow from them.
class Editor : public EditorScenes {};

TEST_F(Editor, TheStateIsReadOnFirstUseWrittenOnDestructionAndResetDeletesTheKey) {
    RegisterBoardScenes();
    // A stored rule that is no longer offered gives way to the first one, which is stored.
    StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"Gone"})");
    MakeEditor();
    EXPECT_EQ(editor->State().ChosenLevelRule, "Match3SwapRule");
    EXPECT_EQ(dropdown->value(), 0);
    ASSERT_TRUE(editor->State().BoostersData) << "a state read back has an empty booster set-up";
    EXPECT_TRUE(editor->State().BoostersData->BoostersParams.Boosters.empty());
    EXPECT_TRUE(game::LevelEditorLink::Instance());
    // The game's questions go to the editor's dialog host.
    bool answered = false;
    game::LevelEditorLink::AskDialog("Sell?", [&](bool) { answered = true; });
    ASSERT_TRUE(host->_askDialog);
    EXPECT_TRUE(host->_askDialog->IsShown());
    EXPECT_EQ(host->_askDialog->_askText->text(), "Sell?");
    // The dialog's handler is called directly and answers within the call, so the flag can be
    // checked without running a frame.
    host->_askDialog->OkClickedHandler();
    EXPECT_TRUE(answered);

    // Resetting removes only the stored key. The folder stays in the state held in memory, and
    // that is why destroying the editor below writes a full state again, with the rule that
    // replaced "Gone" and the empty booster set-up.
    editor->ResetState();
    EXPECT_EQ(StoredState(), "none");
    EXPECT_EQ(editor->State().LevelsFolder, folder) << "the state in memory stays";
    DestroyEditor();
    EXPECT_FALSE(game::LevelEditorLink::Instance());
    EXPECT_FALSE(LevelEditor::Instance());
    EXPECT_EQ(StoredState(), R"({"LevelsFolder":")" + folder +
                                 R"(","BoostersData":{"CumulitiveBoostersParams":{"Boosters":[]},"BoostersParams":)"
                                 R"({"Boosters":[]}},"IsDifficultyTweakEnabled":true,"ChosenLevelRule":"Match3SwapRule"})");
}

TEST_F(Editor, AStateThatDoesNotReadGivesTheDefaultsWithALog) {
    RegisterBoardScenes();
    StoreState("{not json");
    MakeEditor();
    EXPECT_TRUE(log->Contains(LogType::Error, "The editor state cannot be read"));
    // The default state holds an empty rule name, which is not among the offered rules either, so
    // it is replaced by the first rule just as a rule no longer offered is.
    EXPECT_EQ(editor->State().ChosenLevelRule, "Match3SwapRule");
    EXPECT_TRUE(editor->State().IsDifficultyTweakEnabled);
}

TEST_F(Editor, WithoutABoardSceneInTheBuildNoRuleIsOfferedAndNothingLoads) {
    // The two flags put the match-3 scene and the merge scene into the build, in that order. With
    // both off, a registered rule kind alone must not be enough to offer a rule.
    RegisterBoardScenes(false, false);
    game::editor::RegisterLevelRuleKind("SomeOtherRule");  // a kind without a board scene
    MakeEditor();
    // The frames give a load that was wrongly started time to finish. Checked at once, the empty
    // scene name would not tell "nothing loads" from "not loaded yet".
    runtime->StepFrames(5);
    EXPECT_TRUE(LevelEditor::Rules().empty());
    EXPECT_TRUE(dropdown->options.empty());
    EXPECT_TRUE(log->Contains(LogType::Error, "No level rule"));
    EXPECT_EQ(editor->CurrentSceneName(), "");
    EXPECT_EQ(editor->State().ChosenLevelRule, "");
}

TEST_F(Editor, OnlyRulesWhoseBoardSceneIsInTheBuildAreOffered) {
    RegisterBoardScenes(false, true);
    MakeEditor();
    EXPECT_EQ(LevelEditor::Rules(), std::vector<std::string>{"MergeDragRule"});
    ASSERT_TRUE(WaitForBoard());
    // Merge is the only rule offered, hence also the first, so it is chosen and its scene loaded
    // without any stored choice.
    EXPECT_EQ(editor->CurrentSceneName(), "merge");
}

TEST_F(Editor, RuleChoicesSwitchTheBoardScene) {
    RegisterBoardScenes();
    MakeEditor();
    ASSERT_TRUE(WaitForBoard()) << "the first choice loads the scene of the first rule";
    EXPECT_EQ(editor->CurrentSceneName(), "match3");
    EXPECT_TRUE(platform::SceneManager::GetSceneByName("match3").isLoaded());

    // The cases build on each other: each starts from the scene the one before it left. From
    // match3, choice 0 stays, choice 1 goes to merge, and choice 0 then has to come back. The
    // choice is an index into LevelEditor::Rules().
    struct Case {
        const char* what;
        int choice;
        const char* scene;
        bool keepsKeeper;
    };
    const Case cases[] = {
        {"the rule of the current scene keeps the scene and its session service", 0, "match3", true},
        {"another rule unloads the scene and loads the other once the unload is reported", 1, "merge", false},
        {"and back", 0, "match3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A level of the current rule is open.
        ASSERT_TRUE(editor->TryChangeLevel(Design("L", editor->State().ChosenLevelRule)));
        ASSERT_TRUE(WaitForChange());
        ASSERT_TRUE(editor->CurrentLevel());
        // Taken before the choice so that it can be compared by identity afterwards. A scene that
        // was unloaded and loaded again brings another session service, even under the same scene
        // name.
        const auto keeper = editor->SessionAssistant();
        // The dropdown does not notify a value it already has; the handler runs all the same.
        dropdown->SetValueWithoutNotify(c.choice);
        editor->LevelRuleChoiceHandler(c.choice);
        EXPECT_FALSE(editor->CurrentLevel()) << "every choice drops the design";
        // On a real switch the old service is dropped within the handler, before any frame has
        // run, so nothing can go on using the service of a scene that is being unloaded. The new
        // one is there only once the board is up.
        if (!c.keepsKeeper) {
            EXPECT_FALSE(editor->SessionAssistant());
            ASSERT_TRUE(WaitForBoard());
        }
        EXPECT_EQ(editor->CurrentSceneName(), c.scene);
        EXPECT_EQ(editor->SessionAssistant() == keeper, c.keepsKeeper);
        EXPECT_TRUE(platform::SceneManager::GetSceneByName(c.scene).isLoaded());
        // The temporary string serves the comparison only; the pointer refers to one of the two
        // literals and stays valid after it.
        const char* other = std::string(c.scene) == "match3" ? "merge" : "match3";
        EXPECT_FALSE(platform::SceneManager::GetSceneByName(other).isLoaded()) << "one board scene at a time";
        EXPECT_EQ(editor->State().ChosenLevelRule, LevelEditor::Rules()[static_cast<size_t>(c.choice)]);
    }
}

// Looking a scene up by name yields one scene at most, which would hide a board loaded twice.
// Counting over the scene list by index shows the duplicate.
int LoadedScenesNamed(const std::string& name) {
    int count = 0;
    for (int32_t i = 0; i < platform::SceneManager::sceneCount(); ++i)
        if (platform::SceneManager::GetSceneAt(i).name() == name) ++count;
    return count;
}

TEST_F(Editor, AnotherScenesUnloadDoesNotLoadASecondBoard) {
    RegisterBoardScenes();
    platform::SceneManager::RegisterScene("Popup", [] { GameObject::Create("PopupRoot"); });
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    // Moves the editor through a complete switch first, since a switch loads its second scene in
    // answer to an unload notification. The popup's unload afterwards must not be taken for that
    // same signal, or a second merge scene would appear.
    editor->LevelRuleChoiceHandler(1);
    ASSERT_TRUE(WaitForBoard());
    // Additive loading leaves the merge board in place beside the popup; the frames let the load
    // finish before the unload is asked for.
    platform::SceneManager::LoadSceneAsync("Popup", platform::LoadSceneMode::Additive);
    runtime->StepFrames(5);
    platform::SceneManager::UnloadSceneAsync("Popup");
    runtime->StepFrames(10);
    EXPECT_EQ(LoadedScenesNamed("merge"), 1);
    EXPECT_EQ(LoadedScenesNamed("match3"), 0);
}

TEST_F(Editor, TheCataloguesHoldTheBoardsTemplatesWithoutTheDisabledOnes) {
    RegisterBoardScenes();
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    EXPECT_FALSE(LevelEditor::ContentInfo().empty());
    EXPECT_FALSE(LevelEditor::ChipInfo().empty());
    EXPECT_FALSE(LevelEditor::BlockInfo().empty());
    // BlockInfo is not looked up here because the last loop covers it: each block must also be in
    // ContentInfo, and no disabled name is. Extensions are looked up on their own, as nothing here
    // ties them to ContentInfo.
    for (const std::string& name : game::editor::DefaultDisabledMechanics()) {
        EXPECT_FALSE(LevelEditor::ContentInfo().count(name)) << name;
        EXPECT_FALSE(LevelEditor::ChipInfo().count(name)) << name;
        EXPECT_FALSE(LevelEditor::LevelExtensionInfo().count(name)) << name;
    }
    for (const auto& [name, chip] : LevelEditor::ChipInfo()) EXPECT_TRUE(LevelEditor::ContentInfo().count(name)) << name;
    for (const auto& [name, block] : LevelEditor::BlockInfo()) EXPECT_TRUE(LevelEditor::ContentInfo().count(name)) << name;
}

TEST_F(Editor, ADestroyedEditorNoLongerAnswersSceneNotifications) {
    RegisterBoardScenes();
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    // The editor has to be gone before the unload is requested, so that its subscription is what
    // is being tested. A handler still attached could answer the unload by loading a board during
    // the ten frames that follow.
    DestroyEditor();
    platform::SceneManager::UnloadSceneAsync("match3");
    runtime->StepFrames(10);
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("match3").isLoaded()) << "nobody loads the board again";
    EXPECT_FALSE(platform::SceneManager::GetSceneByName("merge").isLoaded());
}

TEST_F(Editor, ALevelChangeRebuildsTheBoardForAnotherDesignAndResetsItForTheSame) {
    RegisterBoardScenes();
    MakeEditor();
    std::vector<std::string> changed;
    // The list collects the name of each design announced and grows over the whole test, so the
    // expected lists in the table are cumulative: {"A", "B"} after the last case means one new
    // event, for B.
    editor->LevelChanged += [&](const platform::Ref<game::LevelDesign>& d) { changed.push_back(d ? d->Name : "none"); };
    auto a = Design("A", "Match3SwapRule", 3, 2);
    ASSERT_TRUE(editor->TryChangeLevel(a));
    ASSERT_TRUE(WaitForChange());
    EXPECT_EQ(editor->CurrentLevel(), a);
    EXPECT_EQ(a->Width(), 3);
    EXPECT_EQ(a->Height(), 2);
    EXPECT_EQ(changed, std::vector<std::string>{"A"});

    struct Case {
        const char* what;
        platform::Ref<game::LevelDesign> design;
        bool started;
        bool keepsFolder;  // reset in place, not removed
        std::vector<std::string> changed;
    };
    auto b = Design("B", "Match3SwapRule", 4, 4);
    const Case cases[] = {
        {"an equal design: nothing to do", platform::MakeRef<game::LevelDesign>(a->Clone()), false, true, {"A"}},
        {"the same object: the field is reset, no change raised", a, true, true, {"A"}},
        {"another object: the field is removed and made anew", b, true, false, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Transform* before = Field()->SceneFolder();
        // The handle turns false once the folder object is destroyed. That separates a reset in
        // place, where the same object survives, from a rebuild, which removes it and makes
        // another.
        const Handle<GameObject> folderObject(before->gameObject());
        // TryChangeLevel refuses a design equal to the current one, so the reset of the same
        // object is requested through ChangeLevel, which goes ahead regardless.
        if (c.design == a) {
            editor->ChangeLevel(c.design, nullptr);
        } else {
            EXPECT_EQ(editor->TryChangeLevel(c.design), c.started);
        }
        // Checked before any frame runs: an accepted request is pending from the moment of the
        // call, a refused one leaves nothing pending.
        EXPECT_EQ(editor->IsLevelChangePending(), c.started);
        ASSERT_TRUE(WaitForChange());
        EXPECT_EQ(static_cast<bool>(folderObject), c.keepsFolder);
        EXPECT_EQ(changed, c.changed);
        EXPECT_TRUE(Field()->IsReady);
    }
    EXPECT_EQ(editor->CurrentLevel(), b);
    EXPECT_EQ(b->Width(), 4);
    EXPECT_FALSE(log->Contains(LogType::Error, "Design already prepared!"));
}

TEST_F(Editor, AnOldFormatDesignIsUpgradedBeforeItsBoardIsBuilt) {
    RegisterBoardScenes();
    MakeEditor();
    // The converter has to be attached before the change is requested, since the upgrade happens
    // on the way to the new board.
    editor->_formatConverter = editorObject->AddComponent<game::editor::FormatConverter>();
    auto old = Design("Old", "MatchThreeSwapRule");
    ASSERT_TRUE(editor->TryChangeLevel(old));
    ASSERT_TRUE(WaitForChange());
    EXPECT_TRUE(log->Contains(LogType::Error, "Old Format changed!"));
    // The upgrade alters the design that was handed in instead of replacing it: the caller's own
    // object carries the new rule name and is also the one that becomes current.
    EXPECT_EQ(old->RulePrefabName, "Match3SwapRule");
    EXPECT_EQ(editor->CurrentLevel(), old);
    EXPECT_EQ(editor->CurrentSceneName(), "match3");
}

TEST_F(Editor, ChangeNotificationsAreSilentWhileTheBoardIsRebuilt) {
    RegisterBoardScenes();
    MakeEditor();
    int field = 0;
    int design = 0;
    editor->FieldChanged += [&](const platform::Ref<game::LevelDesign>&) { ++field; };
    editor->DesignChanged += [&](const platform::Ref<game::LevelDesign>&) { ++design; };
    // The new design becomes current while the rebuild is still under way: the panels that
    // answer it must not raise changes of their own.
    int silentCalls = 0;
    editor->LevelChanged += [&](const platform::Ref<game::LevelDesign>&) {
        EXPECT_TRUE(editor->IsLevelChangeInProgress());
        editor->OnFieldChanged();
        editor->OnDesignChanged();
        ++silentCalls;
    };
    ASSERT_TRUE(editor->TryChangeLevel(Design("A", "Match3SwapRule")));
    ASSERT_TRUE(WaitForChange());
    // Proves that the handler really ran. Without it, the zero counts on the next line would also
    // hold if LevelChanged had never been raised.
    EXPECT_EQ(silentCalls, 1);
    EXPECT_EQ(field + design, 0);
    // Once the change is over the same two calls raise their events again, one each and within the
    // call.
    editor->OnFieldChanged();
    editor->OnDesignChanged();
    EXPECT_EQ(field, 1);
    EXPECT_EQ(design, 1);
}

TEST_F(Editor, ASecondChangeAskedForDuringTheFirstWaitsForIt) {
    RegisterBoardScenes();
    MakeEditor();
    std::vector<std::string> changed;
    editor->LevelChanged += [&](const platform::Ref<game::LevelDesign>& d) { changed.push_back(d ? d->Name : "none"); };
    std::vector<std::string> done;
    auto a = Design("A", "Match3SwapRule", 2, 2);
    auto b = Design("B", "Match3SwapRule", 5, 3);
    // Three requests overlap: A, then B after two frames, then A again. They are carried out in
    // the order asked. The last one is a real change, because B is current by the time its turn
    // comes, so A is announced a second time.
    editor->ChangeLevel(a, [&] { done.push_back("A"); });
    runtime->StepFrames(2);
    EXPECT_TRUE(editor->TryChangeLevel(b)) << "the answer is kept though the change waits";
    editor->ChangeLevel(a, [&] { done.push_back("A again"); });
    ASSERT_TRUE(WaitForChange());
    // B is missing here only because TryChangeLevel was given no callback; the list of announced
    // designs below does contain it.
    EXPECT_EQ(done, (std::vector<std::string>{"A", "A again"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(editor->CurrentLevel(), a);
    EXPECT_EQ(a->Width(), 2);
    EXPECT_FALSE(log->Contains(LogType::Error, "Design already prepared!"));
}

TEST_F(Editor, WithoutADesignTheModesDoNotChange) {
    RegisterBoardScenes();
    MakeEditor();
    int raised = 0;
    editor->EditorModeChanged += [&](bool) { ++raised; };
    editor->ToggleDesignMode();
    game::LevelEditorLink::ToggleDesignMode();  // the game's way reaches the editor
    EXPECT_TRUE(editor->IsDesignMode());
    EXPECT_EQ(raised, 0);
    // One line for each call: the first made on the editor itself, the second through the link,
    // which shows that the link leads to the same editor.
    EXPECT_EQ(log->CountContaining(LogType::Log, "No design chosen"), 2);
}

TEST_F(Editor, TheMergeBoardsTestPlayRunsOnACopyAndEndsWithTheExitButton) {
    RegisterBoardScenes();
    StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"MergeDragRule"})");
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(controller);
    auto design = Design("M", "MergeDragRule", 4, 3);
    ASSERT_TRUE(editor->TryChangeLevel(design));
    ASSERT_TRUE(WaitForChange());

    std::vector<std::string> order;
    // Each entry records what a subscriber sees at the moment of the event. The dialog host is
    // switched after the subscribers have run, in both directions: they still see it shown when
    // the test starts and still hidden on the return.
    editor->EditorModeChanged += [&](bool mode) {
        order.push_back(std::string(mode ? "true" : "false") + (host->IsUIActive() ? " ui shown" : " ui hidden") +
                        (Field()->IsReady ? " board ready" : " board not ready"));
    };
    std::vector<game::MergeExitReason> stops;
    // The delegate is kept in a variable because the same object is needed to unsubscribe.
    // OnSessionStop belongs to the project, not to this test, and the lambda holds a reference to
    // a local list, so it must be removed before the list goes out of scope.
    platform::Delegate<void(game::MergeExitReason)> onStop = [&](game::MergeExitReason r) { stops.push_back(r); };
    game::Project::OnSessionStop() += onStop;

    game::LevelEditorLink::ToggleDesignMode();
    EXPECT_FALSE(editor->IsDesignMode());
    EXPECT_FALSE(game::LevelEditorLink::IsDesignMode());
    EXPECT_FALSE(host->IsUIActive());
    EXPECT_EQ(order, std::vector<std::string>{"false ui shown board ready"});
    ASSERT_TRUE(controller->CurrentDesign());
    EXPECT_NE(controller->CurrentDesign(), design) << "the test plays a copy";
    // Another object with equal content: the test play can alter its design without touching the
    // one being edited.
    EXPECT_TRUE(controller->CurrentDesign()->Equals(*design));
    ASSERT_TRUE(boards["merge"].Keeper().CurrentSession());
    ASSERT_TRUE(controller->CurrentMergeData());
    EXPECT_EQ(controller->CurrentMergeData()->OrdersData.PredefinedOrderIndex, -1);
    for (const auto& [name, count] : controller->CurrentMergeData()->ToolsData) EXPECT_EQ(count, 100) << name;
    runtime->StepFrames(5);

    editor->ToggleDesignMode();
    EXPECT_TRUE(editor->IsDesignMode()) << "design mode at once";
    EXPECT_EQ(order.size(), 1u) << "the return is raised after the rebuild";
    // Returning takes several frames, as the board is rebuilt before the event is raised. The
    // limit turns a return that never comes into a failure instead of an endless wait.
    ASSERT_TRUE(runtime->RunUntil([&] { return order.size() == 2; }, 120));
    EXPECT_EQ(order[1], "true ui hidden board ready");
    EXPECT_TRUE(host->IsUIActive());
    // Toggling back ends the session with the reason ExitButton, once, although no button was
    // pressed here.
    EXPECT_EQ(stops, std::vector<game::MergeExitReason>{game::MergeExitReason::ExitButton});
    EXPECT_FALSE(boards["merge"].Keeper().CurrentSession());
    game::Project::OnSessionStop() -= onStop;
}

TEST_F(Editor, AMatch3LevelTogglesTwiceWithoutASessionToStop) {
    RegisterBoardScenes();
    MakeEditor();
    ASSERT_TRUE(editor->TryChangeLevel(Design("A", "Match3SwapRule")));
    ASSERT_TRUE(WaitForChange());
    std::vector<bool> modes;
    editor->EditorModeChanged += [&](bool mode) { modes.push_back(mode); };
    editor->ToggleDesignMode();
    ASSERT_FALSE(boards["match3"].Keeper().CurrentSession()) << "match-3 starts no test play";
    editor->ToggleDesignMode();
    // Entering is announced within the call, but the return waits for the board even when no
    // session was running, so the second entry has to be waited for.
    ASSERT_TRUE(runtime->RunUntil([&] { return modes.size() == 2; }, 120));
    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Field()->IsReady) << "the board is built again";
    EXPECT_TRUE(host->IsUIActive());
    EXPECT_FALSE(log->Contains(LogType::Error, "Design already prepared!"));
}

TEST_F(Editor, InsideTheDevelopmentEditorTheDefaultFolderIsTakenAndTheDropStatisticsAreKept) {
    RegisterBoardScenes();
    // Must be set before the editor is made, since that is when the empty stored folder is
    // replaced by the default one. The folder is created below beforehand so that there is
    // something to take.
    platform::Application::set_isEditor(true);
    const std::string defaultFolder = root.string() + "/Match3/leveldesign/Levels";
    std::filesystem::create_directories(defaultFolder);
    StoreState(R"({"LevelsFolder":""})");
    MakeEditor();
    EXPECT_EQ(editor->State().LevelsFolder, defaultFolder);
    EXPECT_EQ(folderLabel->text(), defaultFolder);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_TRUE(editorObject->GetComponent<game::DropDebugger>());
    // The flag belongs to the application and not to the fixture, so it is put back for the tests
    // that follow.
    platform::Application::set_isEditor(false);
}

TEST_F(Editor, TheLoaderBuildsTheEditorWhichSwitchesItsOwnEventSystemUnlessTold) {
    struct Case {
        const char* what;
        bool forceSelf;
        bool activeBeforeTheBoard;
        bool activeWithTheBoard;
    };
    const Case cases[] = {
        {"the editor's own event system serves until a board is up", false, true, false},
        {"told to leave it, the editor never touches it", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is taken down and set up again by hand so that each case has its own runtime
        // and scenes. The set-up done before the test body is discarded by the first round, and
        // the last one is taken down by the framework as usual.
        TearDown();
        SetUp();
        RegisterBoardScenes();
        StoreState(R"({"LevelsFolder":")" + folder + R"("})");
        auto events = GameObject::Create("EditorEvents");
        // Starting inactive makes a switch by the editor visible: in the first case it goes on and
        // then off again with the board, in the second it stays as it was left.
        events->SetActive(false);
        platform::Content::RegisterTemplate("LevelEditorTemplate", [&] {
            auto top = GameObject::Create("LevelEditor");
            auto core = top->AddComponent<LevelEditor>();
            core->_selfEventSystem = events;
            core->_UIController = host;
            return top;
        });
        auto loader = GameObject::Create("Loader");
        // The loader is kept inactive while its component is added and its fields are filled in.
        // Activating it is what makes it build the editor, and by then the template and the flag
        // have to be set.
        loader->SetActive(false);
        auto load = loader->AddComponent<game::editor::LevelEditorLoader>();
        load->_levelEditorPrefab = platform::Content::GetTemplate("LevelEditorTemplate");
        load->_selfEventSystem = c.forceSelf;
        loader->SetActive(true);
        ASSERT_TRUE(load->Editor());
        EXPECT_EQ(LevelEditor::Instance(), load->Editor());
        // The fixture's own handle is pointed at the editor the loader made, because the test did
        // not go through MakeEditor.
        editor = load->Editor();
        runtime->Step();
        EXPECT_EQ(events->activeSelf(), c.activeBeforeTheBoard);
        ASSERT_TRUE(WaitForBoard());
        EXPECT_EQ(events->activeSelf(), c.activeWithTheBoard);
    }
}

TEST_F(Editor, AFolderWhosePlayOrderCannotBeReadIsNotTaken) {
    RegisterBoardScenes();
    MakeEditor();
    const std::string bad = (root / "bad").string();
    std::filesystem::create_directories(bad);
    // The file exists but does not parse. That differs from a folder without a play order, which
    // is accepted at the end of the test and given a new file.
    platform::File::WriteAllText(bad + "/LevelsOrder.json", "{broken");
    editor->DirectoryChosenHandler(bad);
    EXPECT_EQ(editor->State().LevelsFolder, "");
    EXPECT_FALSE(folderLabel->text().empty());
    EXPECT_NE(folderLabel->text(), bad) << "the label shows the error";
    EXPECT_TRUE(platform::File::ReadAllText(bad + "/LevelsOrder.json") == "{broken") << "nothing is overwritten";
    ASSERT_TRUE(host->_askDialog->IsShown());
    EXPECT_EQ(host->_askDialog->_askText->text(),
              "К этой папке возможен доступ только в режиме администратора и её нельзя сделать рабочей. Перевыбрать?");
    host->_askDialog->OkClickedHandler();
    // The chooser now holds one callback waiting for a folder, so the next choice can reach the
    // editor.
    EXPECT_EQ(host->_folderDialog->_folderChosen.size(), 1u) << "yes opens the folder chooser again";

    // A refusal leaves nothing behind that blocks a later choice: a usable folder is taken and its
    // path replaces the error in the label.
    editor->DirectoryChosenHandler(folder);
    EXPECT_EQ(editor->State().LevelsFolder, folder);
    EXPECT_EQ(folderLabel->text(), folder);
    EXPECT_TRUE(platform::File::Exists(folder + "/LevelsOrder.json")) << "a missing play order is made";
}

TEST_F(Editor, AToggleDuringTheReturnToDesignModeEntersTheTestOnceTheBoardIsRebuilt) {
    RegisterBoardScenes();
    StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"MergeDragRule"})");
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(editor->TryChangeLevel(Design("M", "MergeDragRule", 4, 3)));
    ASSERT_TRUE(WaitForChange());
    std::vector<bool> modes;
    editor->EditorModeChanged += [&](bool mode) { modes.push_back(mode); };
    std::vector<game::MergeExitReason> stops;
    platform::Delegate<void(game::MergeExitReason)> onStop = [&](game::MergeExitReason r) { stops.push_back(r); };
    game::Project::OnSessionStop() += onStop;

    editor->ToggleDesignMode();
    runtime->StepFrames(3);
    editor->ToggleDesignMode();  // back: the board is rebuilt over the next frames
    // The request is kept and carried out after the rebuild. The modes therefore read false for
    // the first test, true for the return and false for the second test, and the return is
    // announced even though another test follows it.
    editor->ToggleDesignMode();  // pressed again before the rebuild ends
    EXPECT_EQ(modes, std::vector<bool>{false}) << "no second test starts on the board being rebuilt";
    ASSERT_TRUE(runtime->RunUntil([&] { return modes.size() == 3; }, 120));
    runtime->StepFrames(3);
    EXPECT_EQ(modes, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(editor->IsDesignMode());
    EXPECT_FALSE(host->IsUIActive());
    EXPECT_TRUE(boards["merge"].Keeper().CurrentSession()) << "the second test plays";
    // Only the first test play has stopped; the second is still running, so a single reason is
    // recorded after three toggles.
    EXPECT_EQ(stops, std::vector<game::MergeExitReason>{game::MergeExitReason::ExitButton});
    game::Project::OnSessionStop() -= onStop;
}

}  // namespace
}  // namespace editor_test
