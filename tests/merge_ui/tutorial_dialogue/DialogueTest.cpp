// The level dialogue: script order, action indexes, the showing routine's hub events and the
// ways a show is refused or cut short.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/session/Info.h"
#include "board/slots/Slot.h"
#include "board/engine/GameCamera.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "tests/merge_ui/tutorial_dialogue/DialogueFixture.h"

namespace tutorial_dialogue_test {
namespace {

using game::Dialogue;

// The kind of each listed action, with a highlight's first cell's x to tell highlights apart.
std::vector<std::string> Kinds(const Dialogue::ActionList& list) {
    std::vector<std::string> kinds;
    for (const auto& action : list) {
        // A highlight on (2, 0) gives "ActionHighlightSlots2"; one without slots keeps the bare
        // kind name.
        std::string kind(action->KindName());
        if (auto* highlight = dynamic_cast<game::ActionHighlightSlots*>(action.get());
            highlight && !highlight->slots.empty())
            kind += std::to_string(highlight->slots.front().x);
        kinds.push_back(kind);
    }
    return kinds;
}

// Serves only as an identity to compare with SourceTutorial; it refuses to start and does not
// report completion.
class FakeTutorial : public game::ATutorial {
public:
    void ProjectSubscribe() override {}
    void ProjectUnsubscribe() override {}
    bool IsCompleted() override { return false; }
    bool TryStartInternal() override { return false; }
};

using DialogueScript = DialogueBoard;

// Each highlight lands directly behind the latest dialog step, so two in a row come out reversed:
// (1, 0) is placed first, then (2, 0) takes the same place and pushes it back. With no dialog step
// read yet, a highlight stays in front.
TEST_F(DialogueScript, HighlightsMoveToJustAfterTheDialogStepReadBeforeThem) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {"dialog, two highlights, helper",
         "<actions><ActionDialog /><ActionHighlightSlots slots=\"(1, 0)\" /><ActionHighlightSlots "
         "slots=\"(2, 0)\" />"
         "<ActionHelper /></actions>",
         {"ActionDialog", "ActionHighlightSlots2", "ActionHighlightSlots1", "ActionHelper"}},
        {"a leading highlight",
         "<actions><ActionHighlightSlots slots=\"(1, 0)\" /><ActionDialog /><ActionHelper /></actions>",
         {"ActionHighlightSlots1", "ActionDialog", "ActionHelper"}},
        {"a highlight after a second step's helper",
         "<actions><ActionDialog /><ActionDelay>1</ActionDelay><ActionDialog /><ActionHelper />"
         "<ActionHighlightSlots slots=\"(3, 0)\" /></actions>",
         {"ActionDialog", "ActionDelay", "ActionDialog", "ActionHighlightSlots3", "ActionHelper"}},
        {"an element of no kind is skipped",
         "<actions><Nothing /><ActionDelay>1</ActionDelay></actions>",
         {"ActionDelay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture spans the whole test, so it is emptied to make the error count belong to
        // this case. The unknown element has to pass without an error too.
        log->Clear();
        EXPECT_EQ(Kinds(Dialogue::GetActionList(*Info(c.script))), c.kinds);
        EXPECT_EQ(log->Count(platform::LogType::Error), 0) << log->Dump();
    }
}

// Two levels of failure are told apart here: a broken document gives an empty list, while a broken
// action inside a sound document costs only that action. Both leave an error in the log.
TEST_F(DialogueScript, AScriptThatDoesNotParseIsLoggedWithTheParsersMessage) {
    struct Case {
        const char* name;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "No document element found"},
        {"not XML", "tap here", "No document element found"},
        {"unclosed", "<actions><ActionDelay>1</ActionDelay>", "at offset"},
        {"a document type",
         "<!DOCTYPE actions [<!ENTITY x \"y\">]><actions><ActionDelay>1</ActionDelay></actions>",
         "DTD is prohibited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        EXPECT_TRUE(Dialogue::GetActionList(*Info(c.script)).empty());
        EXPECT_TRUE(log->Contains(platform::LogType::Error, c.message)) << log->Dump();
    }
    // A malformed action is left out; the rest of the script is kept.
    log->Clear();
    // The slot text "(1; 2)" has a semicolon where a comma belongs, so the helper fails, and the
    // delay before it and the dialog after it survive.
    const auto list = Dialogue::GetActionList(*Info(
        "<actions><ActionDelay>1</ActionDelay><ActionHelper slots=\"(1; 2)\" /><ActionDialog /></actions>"));
    EXPECT_EQ(Kinds(list), (std::vector<std::string>{"ActionDelay", "ActionDialog"}));
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "ActionHelper deserialization failed!"))
        << log->Dump();
}

// The first request creates the "actions" parameter with empty text and later ones return the same
// object. The fixture's Info relies on this: the script it writes goes into the parameter that the
// parser reads.
TEST_F(DialogueScript, TheActionsParameterIsAddedOnceAndTheBoosterUnlockIsTheFirstBoosterStep) {
    game::LevelExtensionInfo info("Dialogue");
    const auto first = Dialogue::GetActionParameter(info);
    EXPECT_EQ(Dialogue::GetActionParameter(info), first);
    EXPECT_EQ(info.levelParameters.size(), 1u);
    EXPECT_EQ(first->name, "actions");
    EXPECT_TRUE(first->Text.empty());

    EXPECT_EQ(Dialogue::TryGetBoosterUnlockInfo(*Info("<actions><ActionDialog /></actions>")), nullptr);
    // Both later steps name a booster, and the one with index 2 stands first in the script.
    // Getting Glove shows that script order decides, not the smaller index.
    const auto unlock = Dialogue::TryGetBoosterUnlockInfo(
        *Info("<actions><ActionDialog /><ActionDialog indexBoosterUse=\"2\" /><ActionDialog "
              "indexBoosterUse=\"1\" /></actions>"));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->type, game::M3BoosterType::Glove);
    EXPECT_EQ(unlock->unlockOnLevel, 0);
}

// The list is delay, dialog "a", dialog "b", at positions 0, 1 and 2. The id "b" therefore reaches
// position 2, and an empty id reaches position 1, the first dialog step rather than the first
// action.
TEST_F(DialogueScript, ARunTimeConditionGoesToTheNamedDialogStepOrTheFirst) {
    auto dialogue = MakeDialogue(
        "<actions><ActionDelay>1</ActionDelay><ActionDialog StepId=\"a\" /><ActionDialog StepId=\"b\" "
        "/></actions>");
    const auto& list = *Dialogue::actions();
    for (const auto& action : list)
        EXPECT_EQ(action->root.Get(), dialogue.Get())
            << "the parsed actions reach the board through the dialogue";
    // The cast is to a reference, so it throws if the list holds another kind at that position
    // instead of quietly reading the wrong step.
    auto condition = [&](size_t i) { return dynamic_cast<game::ActionDialog&>(*list[i])._completionCondition; };
    Dialogue::SetRuntimeCompleteCondition([] { return true; }, "b");
    EXPECT_FALSE(condition(1));
    ASSERT_TRUE(condition(2));
    Dialogue::SetRuntimeCompleteCondition([] { return false; }, "");
    ASSERT_TRUE(condition(1));
    // The first call fetches the stored condition and the second runs it; a false result
    // identifies the lambda set last.
    EXPECT_FALSE(condition(1)());
}

using DialogueRun = DialogueBoard;

// An action's index is the start value plus the offset plus the number of dialog steps before it.
// For highlight, dialog, delay, dialog with 4 successes that is 4, 4, 5, 5: the first dialog step
// raises the index only for what follows it. An offset of 2 shifts all four to 6, 6, 7, 7.
TEST_F(DialogueRun, ActionIndexesCountDialogStepsFromTheBoardsSuccessfulActions) {
    struct Case {
        const char* name;
        bool mergeBoard;
        int32_t successes;
        int32_t offset;
        std::vector<int32_t> indexes;
    };
    // On a board without a merge rule (a match-3 level) the indexes start at 0.
    const Case cases[] = {
        {"merge board", true, 4, 0, {4, 4, 5, 5}},
        {"with an offset", true, 4, 2, {6, 6, 7, 7}},
        {"match-3 board", false, 4, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mergeBoard) {
            StartMergeSession()->set_IsPlaying(true);
            mergeRule->SuccessActionsCount = c.successes;
        } else {
            StartSession(true);
        }
        hub->indexes.clear();
        auto dialogue = MakeDialogue(
            "<actions><ActionHighlightSlots /><ActionDialog /><ActionDelay>0</ActionDelay><ActionDialog "
            "/></actions>");
        // The offset has to be set before Show, since the started events that carry the indexes
        // are raised inside that call, as the check right after it shows.
        dialogue->SetActionIndexOffset(c.offset);
        dialogue->Show(true, nullptr, 0);
        EXPECT_EQ(hub->indexes, c.indexes);
        // The run has to be over before the next case, because the dialogue's state is static and
        // a second show during a run is refused.
        StepFixed(60);
        EXPECT_FALSE(Dialogue::InteractiveGUI());
    }
}

TEST_F(DialogueRun, TheHubHearsTheStepsInOrderAndTheDialogueGoesHalfASecondAfterTheLast) {
    auto a = Step("a", 1);
    auto b = Step("b", 1);
    auto dialogue = MakeDialogue({a, b});
    dialogue->LevelStartedHandler(nullptr);
    EXPECT_TRUE(Dialogue::InteractiveGUI());
    EXPECT_TRUE(Dialogue::SaveStartedActions());
    int frames = 0;
    while (!Has("actionComplete:b") && frames < 10) StepFixed(1), ++frames;
    ASSERT_TRUE(Has("actionComplete:b"));
    // Counted from the completion of b, the end must not have come after 28 fixed steps and must
    // have come after 31, which brackets the delay without fixing its exact step.
    StepFixed(28);
    EXPECT_FALSE(Has("complete")) << "the dialogue left before its fading delay";
    StepFixed(3);
    // Every step in the list hears about every other: both get the dialogue start, then both are
    // announced as started before either one's logic runs. For each step the order is start to
    // all, its logic, complete to all, then the hub's actionComplete. The steps hear the end of
    // the dialogue before the hub does.
    const Events expected = {
        "show:on",
        "a.dialogueStart",
        "b.dialogueStart",
        "started:a",
        "started:b",
        "a.start(a)",
        "b.start(a)",
        "a.logic",
        "a.complete(a)",
        "b.complete(a)",
        "actionComplete:a",
        "a.start(b)",
        "b.start(b)",
        "b.logic",
        "a.complete(b)",
        "b.complete(b)",
        "actionComplete:b",
        "a.dialogueComplete",
        "b.dialogueComplete",
        "show:off",
        "complete",
    };
    EXPECT_EQ(*events, expected);
    // The handle turns false once the dialogue object has been destroyed.
    EXPECT_FALSE(dialogue);
    EXPECT_FALSE(Dialogue::InteractiveGUI());
    EXPECT_FALSE(Dialogue::actions());
    EXPECT_FALSE(Dialogue::SaveStartedActions());
}

TEST_F(DialogueRun, TheDialoguesCanvasesBlockerAndClipsFrameTheRun) {
    auto camera = GameObject::Create("GameCamera");
    registry->GameCamera = camera->AddComponent<game::GameCamera>();
    registry->GameCamera->Camera = camera->AddComponent<platform::Camera>();
    registry->Info = GameObject::Create("Info")->AddComponent<game::Info>();
    registry->Info->UIBlocker = GameObject::Create("Blocker")->AddComponent<platform::Image>();
    // Switched off at first, so that finding it on after Show proves the dialogue did it.
    registry->Info->UIBlocker->set_enabled(false);

    // Built inactive, as a template is: the animator reads its clips when the dialogue wakes it.
    auto root = GameObject::Create("Dialogue");
    root->SetActive(false);
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<game::ContentAnimator>();
    animator->Clips.push_back({"Show", platform::AnimationClip::Make("Dialogue_Show", 0.2f)});
    animator->Clips.push_back({"Hide", platform::AnimationClip::Make("Dialogue_Hide", 0.3f)});
    auto dialogue = root->AddComponent<game::Dialogue>();
    // The loop goes over the addresses of the dialogue's own fields, so the assignment fills them.
    // This has to happen before Initialize and Setup, which are then checked for the camera and
    // the inactive state.
    for (auto* target : {&dialogue->canvas, &dialogue->canvasBlack}) {
        auto child = GameObject::Create("Canvas");
        child->transform()->SetParent(root->transform(), false);
        *target = child->AddComponent<platform::Canvas>();
    }
    dialogue->Initialize();
    dialogue->Setup(Info("<actions />"));
    EXPECT_EQ(dialogue->animator, animator);
    for (const auto& canvas : {dialogue->canvas, dialogue->canvasBlack}) {
        EXPECT_FALSE(canvas->gameObject()->activeSelf());
        EXPECT_EQ(canvas->worldCamera, registry->GameCamera->Camera);
    }
    EXPECT_FLOAT_EQ(dialogue->canvas->planeDistance, 7.0f);

    // Leaves a cell restriction behind, as an earlier step could, which Show has to lift.
    game::Slot::interactive() = std::vector<platform::Vector2Int>{{1, 1}};
    game::Dialogue::set_actions(Dialogue::ActionList{Step("a", 1)});
    dialogue->Show(false, nullptr, 0);
    EXPECT_FALSE(game::Slot::interactive()) << "the allowed cells of an earlier step were kept";
    EXPECT_TRUE(registry->Info->UIBlocker->enabled());
    EXPECT_EQ(animator->CurrentClip(), "Show");
    // The one-frame step is done within these two fixed steps, and the "Hide" clip starts as soon
    // as the last step has completed.
    StepFixed(2);
    ASSERT_TRUE(Has("actionComplete:a"));
    EXPECT_EQ(animator->CurrentClip(), "Hide");
    // "Hide" plays 15 fixed steps, then the dialogue waits 30 more.
    StepFixed(42);
    EXPECT_FALSE(Has("complete"));
    EXPECT_TRUE(registry->Info->UIBlocker->enabled());
    StepFixed(6);
    EXPECT_TRUE(Has("complete"));
    EXPECT_FALSE(registry->Info->UIBlocker->enabled());
}

TEST_F(DialogueRun, WhileAMetaTutorialRunsTheDialogueAsksAgainEveryFixedStep) {
    bool metaRunning = true;
    int asked = 0;
    // The hub passes a callback, and this listener answers at once, inside the call, with the
    // current value of metaRunning.
    platform::Delegate<void(platform::Delegate<void(bool)>)> answer =
        [&](platform::Delegate<void(bool)> callback) {
            ++asked;
            callback(metaRunning);
        };
    game::Project::CheckActiveTutorialsCall() += answer;
    auto dialogue = MakeDialogue({Step("a")});
    dialogue->Show(false, nullptr, 0);
    // Show itself asks once, and each of the next three fixed steps asks again, which makes 4. The
    // fifth question gets a no, and the show begins within that same step.
    EXPECT_EQ(asked, 1);
    StepFixed(3);
    EXPECT_EQ(asked, 4);
    EXPECT_FALSE(Has("show:on"));
    EXPECT_TRUE(Dialogue::InteractiveGUI()) << "a waiting dialogue already holds the board";
    metaRunning = false;
    StepFixed(1);
    EXPECT_EQ(asked, 5);
    EXPECT_TRUE(Has("show:on"));
    EXPECT_TRUE(Has("a.logic"));
    // The delegate refers to locals of this test, while the hub is static, so it has to be taken
    // off before they go.
    game::Project::CheckActiveTutorialsCall() -= answer;
}

TEST_F(DialogueRun, AKillDuringAStepEndsTheRunWithoutCompletingThatStep) {
    auto a = Step("a");
    auto b = Step("b");
    FakeTutorial tutorial;
    auto dialogue = MakeDialogue({a, b});
    dialogue->Show(false, &tutorial, 0);
    StepFixed(2);
    ASSERT_EQ(dialogue->CurrentAction(), a.get());
    EXPECT_EQ(Dialogue::SourceTutorial(), &tutorial);
    // Drops the events of the normal start, so the list below holds only what Kill causes.
    events->clear();
    dialogue->Kill();
    // Lets the step's loop end if anything still resumes it. The missing "a.complete(a)" and
    // "actionComplete:a" show that nothing does.
    a->finished = true;
    StepFixed(3);
    // Step b hears the end although its logic never ran, so a step cannot take this call as a sign
    // that it was played.
    EXPECT_EQ(*events, (Events{"a.dialogueComplete", "b.dialogueComplete", "show:off", "complete"}));
    EXPECT_EQ(Dialogue::SourceTutorial(), nullptr);
    EXPECT_FALSE(Dialogue::InteractiveGUI());
    EXPECT_FALSE(Dialogue::actions());
}

TEST_F(DialogueRun, AKillDuringTheFadingDelayReportsTheEndOnce) {
    auto dialogue = MakeDialogue({Step("a", 1)});
    dialogue->Show(false, nullptr, 0);
    // Five steps are enough for the one-frame step to finish, yet well inside the delay of about
    // 30 that follows.
    StepFixed(5);
    ASSERT_TRUE(Has("actionComplete:a"));
    ASSERT_FALSE(Has("complete"));
    // Three things could now report the end: the kill, the later Show and the delay still running.
    // The 40 steps outlast the delay, and the counts of one show that the first report blocks the
    // others.
    dialogue->Kill();
    dialogue->Show(false, nullptr, 0);
    StepFixed(40);
    EXPECT_EQ(std::count(events->begin(), events->end(), "complete"), 1);
    EXPECT_EQ(std::count(events->begin(), events->end(), "show:off"), 1);
}

TEST_F(DialogueRun, AStepDueWhileTheBoardPreparesEndsTheRunSilently) {
    auto a = Step("a", 1);
    auto b = Step("b", 1);
    auto dialogue = MakeDialogue({a, b});
    dialogue->Show(false, nullptr, 0);
    // The board stops playing while a is running. That step may still complete, but playing is
    // checked before b begins, and the run then stops without hub events.
    mergeRule->set_IsPlaying(false);
    StepFixed(40);
    EXPECT_TRUE(Has("actionComplete:a"));
    EXPECT_FALSE(Has("b.logic"));
    EXPECT_FALSE(Has("show:off"));
    EXPECT_TRUE(dialogue) << "the dialogue stays until the field kills it";
}

TEST_F(DialogueRun, NothingToPlayKillsTheDialogueWithoutShowingIt) {
    struct Case {
        const char* name;
        const char* script;
        bool tutorialsOn;
    };
    const Case cases[] = {
        {"an empty script", "", true},
        {"a script of unknown elements", "<actions><Nothing /></actions>", true},
        {"tutorials switched off", "<actions><ActionDelay>1</ActionDelay></actions>", false},
    };
    // The switched-off case needs a manager in the registry, since the switch is kept there.
    registry->TutorialManager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->clear();
        TutorialManagerOf(*registry)->ToggleTutorials(c.tutorialsOn);
        auto dialogue = MakeDialogue(c.script);
        dialogue->Show(true, nullptr, 0);
        // The closing events come out inside Show, with no "show:on" before them. A listener must
        // therefore cope with an end that had no beginning.
        EXPECT_EQ(*events, (Events{"show:off", "complete"}));
        EXPECT_FALSE(Dialogue::InteractiveGUI());
        // The events are immediate, but the object itself is only checked for removal a step
        // later.
        StepFixed(1);
        EXPECT_FALSE(dialogue);
    }
}

TEST_F(DialogueRun, ASecondShowIsRefusedAndTheRunningDialogueKeepsItsTutorial) {
    FakeTutorial first;
    FakeTutorial second;
    auto a = Step("a");
    auto dialogue = MakeDialogue({a});
    dialogue->Show(false, &first, 0);
    StepFixed(1);
    // The first "a.logic" is cleared away here, so the later count of 0 means that the refused
    // show did not start the step again.
    events->clear();
    dialogue->Show(false, &second, 0);
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "Dialogue already showed!"));
    EXPECT_EQ(Dialogue::SourceTutorial(), &first);
    EXPECT_TRUE(events->empty());
    // The running dialogue must still be able to finish normally after the refusal, so its step is
    // released and given time for the closing delay.
    a->finished = true;
    StepFixed(40);
    EXPECT_EQ(std::count(events->begin(), events->end(), "a.logic"), 0) << "the step ran a second time";
    EXPECT_TRUE(Has("complete"));
}

}  // namespace
}  // namespace tutorial_dialogue_test
