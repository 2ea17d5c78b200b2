// The dialog step on small boards: its bubble placement, the dark overlay from step to step, the
// early end of a booster step, the wait it chooses, the counting of booster taps, the board
// input it leaves, the character and panels it lifts above the overlay, and a script of steps
// played by a level dialogue.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/session/ControlAssistant.h"
#include "board/session/Info.h"
#include "features/boosters/CumulativeBoosterCharacterController.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "features/boosters/Match3Targets.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/MergeFixture.h"

namespace {

using game::ActionDialog;
using game::M3BoosterType;
using platform::GameObject;
using platform::Handle;
using platform::TransformKind;
using AlignMode = game::SpeechBubbleMatch3::AlignMode;

// Records the booster blocking it is asked for.
class RecordingTutorials : public game::TutorialManager {
public:
    // Holds the requested values in call order, so a test can compare the whole sequence, such as
    // {true, false} for a block that is lifted again. The override records and does nothing else.
    std::vector<bool> blocked;
    void BlockBoosterButtons(bool block) override { blocked.push_back(block); }
};

// Puts the services a step looks up on the registry and builds a dialogue host with its canvases,
// overlay and bubble template. It starts no session: a test picks a merge or match-3 session
// itself, and does so before it builds a step.
class DialogStep : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        tutorials = GameObject::Create("Tutorials")->AddComponent<RecordingTutorials>();
        registry->TutorialManager = tutorials;
        input = GameObject::Create("Input")->AddComponent<game::ControlAssistant>();
        registry->ControlAssistant = input;
        registry->Info = GameObject::Create("Info")->AddComponent<game::Info>();
        host = GameObject::Create("Dialogue")->AddComponent<game::Dialogue>();
        host->canvas = GameObject::Create("Canvas", TransformKind::Rect)->AddComponent<platform::Canvas>();
        host->canvasBlack = GameObject::Create("CanvasBlack", TransformKind::Rect)->AddComponent<platform::Canvas>();
        Handle<GameObject> black = GameObject::Create("Black", TransformKind::Rect);
        black->transform()->SetParent(host->canvasBlack->transform());
        host->black = black->AddComponent<platform::Image>();
        // The canvases and the overlay start switched off, so a test that finds them active knows
        // that the step switched them on.
        for (auto* canvas : {host->canvas.Get(), host->canvasBlack.Get()}) canvas->gameObject()->SetActive(false);
        black->SetActive(false);
        AddBubbleTemplate();
    }

    void AddBubbleTemplate() {
        Handle<GameObject> root = GameObject::Create("SpeechBubble", TransformKind::Rect);
        auto bubble = root->AddComponent<game::SpeechBubbleMatch3>();
        Handle<GameObject> balloon = GameObject::Create("Balloon", TransformKind::Rect);
        balloon->transform()->SetParent(root->transform());
        // The transform of an object made with TransformKind::Rect is a RectTransform behind the
        // base pointer. With another kind the cast would give null and the bubble would have no
        // balloon.
        bubble->bubble = Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(balloon->transform()));
        Handle<GameObject> catcher = GameObject::Create("Catcher", TransformKind::Rect);
        catcher->transform()->SetParent(root->transform());
        bubble->clickHandler = catcher->AddComponent<platform::Button>();
        UseTemplate(root);
        pool->RefreshContents();
    }

    // Sets the defaults first and calls `configure` last, so a test can override any of them,
    // including the text.
    platform::Ref<ActionDialog> Step(std::function<void(ActionDialog&)> configure = {}) {
        auto step = platform::MakeRef<ActionDialog>();
        step->textToken = "hello";
        step->root = Handle<game::AObject>(host.Get());
        step->dialogue = host;
        // Takes the board's count at the moment the step is built. If the count is 2, ActionIndex
        // is 2, and the tests end a plain step by raising the count to 3. Building the step before
        // the session starts would give it 0 or an outdated count.
        step->ActionIndex = mergeRule ? mergeRule->SuccessActionsCount : 0;
        if (configure) configure(*step);
        return step;
    }
    // As the dialogue runs one step: its start hook, then the step on the board's registry.
    void Start(const platform::Ref<ActionDialog>& step) {
        // The start hook subscribes to the board's input, so it comes before the coroutine; a tap
        // between the two must already count.
        step->OnDialogueStart();
        running = registry->StartCoroutine(step->Logic());
    }
    // The dialogue's completion hooks after the step.
    void Finish(const platform::Ref<ActionDialog>& step) {
        // The step passes itself because it ignores the completion of any other action. The
        // dialogue's end follows, and that is what frees the cells and leaves the board's input.
        step->OnActionComplete(step.get());
        step->OnDialogueComplete();
    }
    bool Running() const { return static_cast<bool>(running); }
    // Frames until the step ends, at most `limit`; limit + 1 when it is still running.
    int FramesToEnd(int limit = 200) {
        // The check comes before the frame, so a step that has already ended gives 0. With a limit
        // of 30 a waiting step is given 31 frames and the result is 31, which is how tests state
        // that it did not end.
        for (int frame = 0; frame <= limit; ++frame) {
            if (!Running()) return frame;
            runtime->Step();
        }
        return limit + 1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step();
    }
    // The handle belongs to the class and not to one step, so successive steps share the bubble.
    // It is empty when no bubble could be had, so check it before use where the template may be
    // missing.
    Handle<game::SpeechBubbleMatch3>& Bubble() { return ActionDialog::bubble(); }
    float Alpha() const { return host->black->color.a; }
    // Reads the overlay's own switch and ignores its parent canvas.
    bool Dark() const { return host->black->gameObject()->activeSelf(); }
    // A tap on the bubble's catcher, once the board's click cool-down is over.
    void TapBubble() {
        // These frames also move on any fade or wait in progress, so a tap is not instantaneous
        // for the step. The handler is then invoked directly, without a pointer event.
        Frames(20);
        Bubble()->clickHandler->onClick.Invoke();
    }

    Handle<RecordingTutorials> tutorials;
    Handle<game::ControlAssistant> input;
    // Whose canvases and overlay the steps use; most tests run the steps by hand.
    Handle<game::Dialogue> host;
    // Holds the latest step started by Start or by a test itself. A new start replaces it, so
    // Running and FramesToEnd speak of that one step.
    platform::Coroutine running;
};

TEST_F(DialogStep, PresetForCellsIsFirstThatCoversNoneOfThem) {
    struct Row {
        std::vector<platform::Vector2Int> cells;
        float deltaY;
        AlignMode align;
        float deltaX;
    };
    // Every preset is centred; with no fit, the alignment and x offset set before stay.
    const std::vector<Row> rows = {
        {{{1, 2}, {1, 3}, {1, 5}}, -4.0f, AlignMode::Center, 0.2f},
        {{{2, 3}, {5, 6}}, 0.0f, AlignMode::Center, 0.2f},
        {{{0, 2}}, -1.0f, AlignMode::Center, 0.2f},
        {{}, -1.0f, AlignMode::Center, 0.2f},
        {{{0, 0}, {0, 3}, {0, 4}, {0, 6}}, -99.0f, AlignMode::Upper, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.cells.size()) + " cells, deltaY " + std::to_string(row.deltaY));
        ActionDialog step;
        // Upper and 1.5 differ from the Center and 0.2 that a fitting preset gives, so each row
        // shows whether a preset was applied. The empty list covers nothing and gets -1, which is
        // therefore the preset tried first; {0, 2} fits it too.
        step.align = AlignMode::Upper;
        step.DeltaX = 1.5f;
        step.ApplyAlignPresetFor(row.cells, 0.2f);
        EXPECT_EQ(step.deltaY, row.deltaY);
        EXPECT_EQ(step.align, row.align);
        EXPECT_EQ(step.DeltaX, row.deltaX);
    }
}

TEST_F(DialogStep, OverlayStaysDarkBetweenStepsThatKeepIt) {
    StartMergeSession();
    // With this flag off the step leaves the overlay on when it ends, ready for the next step.
    auto first = Step([](ActionDialog& s) { s.disactive_black_per_hide = false; });
    Start(first);
    Frames(1);
    EXPECT_TRUE(Dark());
    EXPECT_LT(Alpha(), 0.7f) << "the first step fades the overlay in";
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    ++mergeRule->SuccessActionsCount;
    // With no fade-out to wait for, the step ends within a few frames of the board action. The
    // second step, which does fade, is expected to need at least 15.
    ASSERT_LE(FramesToEnd(), 5);
    Finish(first);
    EXPECT_TRUE(Dark());
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);

    // Leaves the flag at its default, so this step switches the overlay off at its end.
    auto second = Step();
    Start(second);
    Frames(1);
    EXPECT_TRUE(Dark());
    EXPECT_FLOAT_EQ(Alpha(), 0.7f) << "no second fade from transparent";
    ++mergeRule->SuccessActionsCount;
    const int frames = FramesToEnd();
    EXPECT_GE(frames, 15) << "the step ends with the overlay's 0.3 s fade-out";
    EXPECT_LE(frames, 25);
    EXPECT_FALSE(Dark());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // The class remembers that the overlay was switched off, and a later booster step reads this
    // to decide whether to play.
    EXPECT_TRUE(ActionDialog::_lastDisabledBlack());
}

TEST_F(DialogStep, BoosterStepOnLevelWithoutBoosterEndsAtOnceAfterOverlayWasSwitchedOff) {
    StartMergeSession();
    int shown = 0;
    // Kept in a variable because the same delegate is needed again to unsubscribe.
    platform::Delegate<void(ActionDialog*)> onShow = [&](ActionDialog*) { ++shown; };
    ActionDialog::OnBoosterShow() += onShow;
    struct Row {
        const char* name;
        bool lastDisabledBlack;
        bool unlocksBooster;
        bool endsAtOnce;
    };
    for (const Row row : {Row{"overlay was off", true, false, true}, Row{"overlay was kept", false, false, false},
                          Row{"level unlocks a booster", true, true, false}}) {
        SCOPED_TRACE(row.name);
        // This state is shared by all steps, so each row sets it instead of relying on what the
        // row before left behind.
        ActionDialog::set_lastDisabledBlack(row.lastDisabledBlack);
        tutorials->set_IsUnlockBoosterOnCurrentLevel(row.unlocksBooster);
        // Starts from opaque black, so a clear colour in the first row can only come from the step
        // that ended at once.
        host->black->color = platform::Color::black();
        shown = 0;
        auto step = Step([](ActionDialog& s) { s.typeBoosterUse = M3BoosterType::Sling; });
        Start(step);
        if (row.endsAtOnce) {
            // No frame has run since Start, so the step ended inside its first resume.
            EXPECT_FALSE(Running());
            EXPECT_EQ(host->black->color, platform::Color::clear());
            EXPECT_EQ(shown, 0);
            EXPECT_FALSE(Bubble()->gameObject()->activeSelf());
        } else {
            // No lender fills the borrowed button, so its wait ends at once, after the bubble.
            EXPECT_EQ(shown, 1);
            EXPECT_LE(FramesToEnd(), 25);
        }
        Finish(step);
    }
    // The event is static and the handler refers to a local counter, so it has to come off before
    // the test returns.
    ActionDialog::OnBoosterShow() -= onShow;
}

// A step may have several waits switched on, and they are tried in the order a to f. A row's decoy
// would satisfy a lower-ranked wait, so a step that goes on waiting after it shows which wait was
// chosen.
TEST_F(DialogStep, WaitIsTheFirstThatMatches) {
    struct Row {
        const char* name;
        bool match3;
        std::function<void(ActionDialog&)> configure;
        // What ends a later wait but not this one, then what ends this one.
        std::function<void(ActionDialog&)> decoy;
        std::function<void(ActionDialog&)> trigger;
    };
    // Sets the flag that stands for a move directly on the bubble; nothing is moved on the board.
    auto swap = [this](ActionDialog&) { Bubble()->swapped = true; };
    auto tap = [this](ActionDialog&) { TapBubble(); };
    // Needs a merge session. The match-3 row clears mergeRule, so its decoy is the swap instead.
    auto success = [this](ActionDialog&) { ++mergeRule->SuccessActionsCount; };
    auto nothing = [](ActionDialog&) {};
    const std::vector<Row> rows = {
        {"a: any action ends at a tap", false,
         [](ActionDialog& s) { s.any_action = s.wait_swap = s.wait_booster_action = true; }, success, tap},
        {"a: any action ends at a move", false, [](ActionDialog& s) { s.any_action = true; }, nothing, swap},
        {"b: a booster step waits while its button is lent", false,
         [](ActionDialog& s) {
             // The lent button is stood in for by an empty record. The step waits as long as the
             // record is there, so a booster use does not end it and clearing the record does.
             s.typeBoosterUse = M3BoosterType::Glove;
             s.wait_booster_action = true;
             s.BorrowedBooster = platform::MakeRef<ActionDialog::BorrowedBoosterButtonData>();
         },
         [](ActionDialog& s) { s.booster_was_action = true; },
         [](ActionDialog& s) { s.BorrowedBooster = nullptr; }},
        {"c: a booster use", false,
         [](ActionDialog& s) {
             // Both waits are on and the decoy is a move, so the row fails if the move were looked
             // at before the booster.
             s.wait_booster_action = true;
             s.wait_swap = true;
         },
         swap, [](ActionDialog& s) { s.booster_was_action = true; }},
        {"d: a move", false, [](ActionDialog& s) { s.wait_swap = true; }, success, swap},
        {"e: the next successful board action", false, nothing, tap, success},
        {"f: a tap on a match-3 board", true, nothing, swap, tap},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.match3) {
            // Clearing the rule makes Step use 0 for ActionIndex instead of a count from an
            // earlier row's merge session.
            mergeRule = nullptr;
            StartSession(true);
        } else {
            StartMergeSession();
        }
        // Booster steps play only while the overlay is kept from an earlier step.
        ActionDialog::set_lastDisabledBlack(false);
        auto step = Step(row.configure);
        Start(step);
        Frames(3);
        row.decoy(*step);
        // A result of 31 means the step was still waiting after 31 more frames, long enough for
        // the decoy to have ended it, fade included.
        EXPECT_EQ(FramesToEnd(30), 31) << "the step ends only at its own condition";
        row.trigger(*step);
        // Its end waits for the overlay's fade-out.
        EXPECT_LE(FramesToEnd(25), 25);
        Finish(step);
    }
}

TEST_F(DialogStep, RuntimeConditionReplacesTheMergeBoardWait) {
    StartMergeSession();
    bool done = false;
    auto step = Step();
    // The condition reads the local flag by reference, so it must not be used after this test
    // returns.
    step->SetRuntimeCompleteCondition([&] { return done; });
    Start(step);
    ++mergeRule->SuccessActionsCount;
    EXPECT_EQ(FramesToEnd(20), 21) << "a board action does not end a step with a condition";
    done = true;
    EXPECT_LE(FramesToEnd(25), 25);
    // Finish has not been called, so the step drops the condition on its own when its wait ends.
    EXPECT_FALSE(step->_completionCondition);
}

TEST_F(DialogStep, MergeBoardBubbleHidesWhileAnItemIsDragged) {
    StartMergeSession();
    game::AMergeContent* item = ItemAt(game::samples::BerryName, 1, 1, 1);
    auto step = Step();
    Start(step);
    Frames(2);
    EXPECT_TRUE(Bubble()->_isVisible);
    // The drag is set on the rule directly. The bubble follows it a frame later, while the step
    // itself goes on waiting.
    mergeRule->set_DraggingItem(item);
    Frames(1);
    EXPECT_FALSE(Bubble()->_isVisible);
    EXPECT_FALSE(Bubble()->bubble->gameObject()->activeSelf());
    mergeRule->set_DraggingItem(nullptr);
    Frames(1);
    EXPECT_TRUE(Bubble()->_isVisible);
    EXPECT_TRUE(Running()) << "a drop without success goes on waiting";
    ++mergeRule->SuccessActionsCount;
    EXPECT_LE(FramesToEnd(25), 25);
    Finish(step);
}

// The coroutine is never started here: the counting works through the subscriptions that
// OnDialogueStart makes, before the step is reached.
TEST_F(DialogStep, BoardTapsCountTowardsBoosterClickSteps) {
    StartMergeSession();
    struct Row {
        int clickSteps;
        std::vector<game::Slot*> taps;
        bool used;
    };
    // Up to one step the first tap on a slot is the booster use; above one the glove is
    // awaited instead, so taps never count.
    const std::vector<Row> rows = {
        {1, {nullptr}, false},
        {1, {SlotAt(1, 1)}, true},
        {0, {SlotAt(1, 1)}, true},
        {3, {SlotAt(1, 1), SlotAt(2, 1), SlotAt(3, 1)}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("boosterClickSteps " + std::to_string(row.clickSteps));
        auto step = Step([&](ActionDialog& s) {
            s.wait_booster_action = true;
            s.boosterClickSteps = row.clickSteps;
        });
        step->OnDialogueStart();
        for (game::Slot* slot : row.taps) input->OnClick.Invoke(slot);
        EXPECT_EQ(step->booster_was_action, row.used);
        // A step subscribes to slot taps only when boosterClickSteps is at most 1, and
        // unsubscribes after the tap that counts. One listener is therefore left in the first row
        // alone, where the tap had no slot.
        EXPECT_EQ(input->OnClick.Count(), row.used || row.clickSteps > 1 ? 0 : 1);
        EXPECT_EQ(input->OnGloveUse.Count(), row.clickSteps > 1 ? 1 : 0);
        if (row.clickSteps > 1) {
            // The glove use sets the same flag as a slot tap would and also removes its own
            // listener.
            input->OnGloveUse.Invoke();
            EXPECT_TRUE(step->booster_was_action);
            EXPECT_EQ(input->OnGloveUse.Count(), 0);
        }
        // Takes off the listener still waiting in the first row; otherwise the next row would
        // count two.
        step->OnDialogueComplete();
    }
}

TEST_F(DialogStep, TapBeforeTheStepIsReachedEndsItsBoosterWait) {
    StartMergeSession();
    ActionDialog::set_lastDisabledBlack(false);
    int used = 0;
    platform::Delegate<void(ActionDialog*)> onUse = [&](ActionDialog*) { ++used; };
    ActionDialog::OnBoosterWasAction() += onUse;
    auto step = Step([](ActionDialog& s) { s.wait_booster_action = true; });
    // Start is not used because the tap has to fall between the start hook and the coroutine, as
    // when an earlier action of the dialogue is still playing.
    step->OnDialogueStart();
    input->OnClick.Invoke(SlotAt(2, 2));
    running = registry->StartCoroutine(step->Logic());
    EXPECT_LE(FramesToEnd(25), 25);
    // The use is reported exactly once, although the tap came before the wait began.
    EXPECT_EQ(used, 1);
    Finish(step);
    ActionDialog::OnBoosterWasAction() -= onUse;
}

TEST_F(DialogStep, DialogueEndLeavesTheBoardInputAndUnblocksBoosters) {
    StartMergeSession();
    for (int clickSteps : {1, 2}) {
        SCOPED_TRACE("boosterClickSteps " + std::to_string(clickSteps));
        tutorials->blocked.clear();
        auto step = Step([&](ActionDialog& s) {
            s.wait_booster_action = true;
            s.boosterClickSteps = clickSteps;
        });
        step->OnDialogueStart();
        EXPECT_TRUE(game::Dialogue::IsBlockingBoosters());
        // An empty list means that no cell can be used, while no list at all means no restriction.
        // This puts the board in the state a step leaves, so the check below can see the
        // dialogue's end lift it.
        game::Slot::interactive() = std::vector<platform::Vector2Int>{};
        // Left before the booster use, as a step the dialogue ends early is.
        step->OnDialogueComplete();
        EXPECT_EQ(input->OnClick.Count(), 0);
        EXPECT_EQ(input->OnGloveUse.Count(), 0);
        // The board's input outlives the dialogue's actions.
        step.reset();
        // The step is gone by now, so a listener left on either event would be called on a freed
        // action.
        input->OnClick.Invoke(SlotAt(1, 1));
        input->OnGloveUse.Invoke();
        EXPECT_FALSE(game::Dialogue::IsBlockingBoosters());
        // One call with true at the start and one with false at the end; clearing the record above
        // keeps the other pass out of it.
        EXPECT_EQ(tutorials->blocked, (std::vector<bool>{true, false}));
        EXPECT_FALSE(game::Slot::interactive().has_value());
    }
}

TEST_F(DialogStep, KilledDialogueEndsTheWaitingStepAndLeavesTheCellsFree) {
    StartMergeSession();
    int used = 0;
    platform::Delegate<void(ActionDialog*)> onUse = [&](ActionDialog*) { ++used; };
    ActionDialog::OnBoosterWasAction() += onUse;
    ActionDialog::set_lastDisabledBlack(false);
    auto step = Step([](ActionDialog& s) { s.wait_booster_action = true; });
    Start(step);
    Frames(3);
    // Makes sure that the step is really waiting, or the kill below would prove nothing.
    ASSERT_TRUE(Running());
    // The kill ends the actions first, then the dialogue's object goes.
    step->OnDialogueComplete();
    platform::Object::Destroy(host->gameObject());
    // Three frames are too few for the overlay's fade-out, so a killed step leaves without it, and
    // without touching the dialogue that is being destroyed.
    EXPECT_LE(FramesToEnd(3), 3);
    EXPECT_FALSE(game::Slot::interactive().has_value());
    // The kill ends the wait for the booster but must not be reported as a use of it.
    EXPECT_EQ(used, 0);
    ActionDialog::OnBoosterWasAction() -= onUse;
}

// A step that asks for a booster must leave the buttons usable. It still makes the call, with
// false, so the record holds one entry and is not empty.
TEST_F(DialogStep, BoosterStepLeavesBoostersFree) {
    auto step = Step([](ActionDialog& s) { s.typeBoosterUse = M3BoosterType::Bedokur; });
    step->OnDialogueStart();
    EXPECT_FALSE(game::Dialogue::IsBlockingBoosters());
    EXPECT_EQ(tutorials->blocked, (std::vector<bool>{false}));
}

TEST_F(DialogStep, CompletedStepMarksItsKey) {
    StartMergeSession();
    auto keyed = Step([](ActionDialog& s) { s.StepId = "FirstStep"; });
    auto other = Step([](ActionDialog& s) { s.StepId = "OtherStep"; });
    // Gives the step a condition so that the test can see which completion call drops it.
    keyed->SetRuntimeCompleteCondition([] { return false; });
    keyed->OnActionComplete(other.get());
    EXPECT_FALSE(tutorials->IsTutorialComplete("FirstStep"));
    EXPECT_TRUE(keyed->_completionCondition) << "another action's completion is not this step's";
    keyed->OnActionComplete(keyed.get());
    EXPECT_TRUE(tutorials->IsTutorialComplete("FirstStep"));
    EXPECT_FALSE(tutorials->IsTutorialComplete("OtherStep"));
    EXPECT_FALSE(keyed->_completionCondition);
}

TEST_F(DialogStep, StepEndsLeavingNoCellInteractive) {
    StartMergeSession();
    auto step = Step();
    Start(step);
    Frames(2);
    EXPECT_TRUE(host->canvas->gameObject()->activeSelf());
    EXPECT_TRUE(host->canvasBlack->gameObject()->activeSelf());
    // The pooled bubble is moved under the dialogue's canvas for the step.
    EXPECT_EQ(Bubble()->transform()->parent(), host->canvas->transform());
    EXPECT_TRUE(Bubble()->gameObject()->activeSelf());
    ++mergeRule->SuccessActionsCount;
    FramesToEnd();
    // Between the end of the step and the end of the dialogue the list exists but is empty, so the
    // player cannot act on the board before the next step. Finish removes the list.
    ASSERT_TRUE(game::Slot::interactive().has_value());
    EXPECT_TRUE(game::Slot::interactive()->empty());
    EXPECT_FALSE(Bubble()->gameObject()->activeSelf());
    Finish(step);
    EXPECT_FALSE(game::Slot::interactive().has_value());
}

TEST_F(DialogStep, MissingBubbleTemplateEndsTheStepWithAnError) {
    StartMergeSession();
    DropTemplate("SpeechBubble");
    pool->RefreshContents();
    // The capture starts after the template is dropped, so the list below holds what the step
    // itself logs. Comparing the whole list also rules out a second error.
    platform::LogCapture log;
    auto step = Step();
    Start(step);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(Bubble());
    EXPECT_EQ(log.Texts(platform::LogType::Error),
              (std::vector<std::string>{"ActionDialog: the content pool has no SpeechBubbleMatch3 template."}));
}

TEST_F(DialogStep, DialogueScriptPlaysItsStepsAndMarksTheirKeys) {
    StartMergeSession()->set_IsPlaying(true);
    auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::Dialogue::PrefabName));
    // The first step keeps the overlay and waits for a board action; the second takes any action,
    // so a tap on the bubble ends it. Together they cover the handover and the closing of the
    // dialogue.
    game::Dialogue::GetActionParameter(*info)->Text =
        "<actions>"
        "<ActionDialog text_token=\"first\" StepId=\"FirstStep\" disactive_black_per_hide=\"0\" />"
        "<ActionDialog text_token=\"second\" StepId=\"SecondStep\" any_action=\"1\" />"
        "</actions>";
    host->Initialize();
    host->Setup(info);
    host->Show(true, nullptr, 0);
    Frames(20);
    ASSERT_TRUE(Bubble());
    EXPECT_EQ(Bubble()->transform()->parent(), host->canvas->transform());
    EXPECT_TRUE(Bubble()->gameObject()->activeSelf());
    EXPECT_TRUE(game::Dialogue::IsBlockingBoosters());
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);

    ++mergeRule->SuccessActionsCount;
    // Three frames are enough because the first step has no fade-out and the second starts right
    // after it.
    Frames(3);
    EXPECT_TRUE(tutorials->IsTutorialComplete("FirstStep"));
    EXPECT_FALSE(tutorials->IsTutorialComplete("SecondStep"));
    EXPECT_TRUE(Dark());
    EXPECT_TRUE(Bubble()->gameObject()->activeSelf()) << "the second step speaks";

    TapBubble();
    // Leaves time for the fade-out and for the dialogue to remove itself. From here on `host` is
    // empty, so Alpha and Dark must not be called.
    Frames(60);
    EXPECT_TRUE(tutorials->IsTutorialComplete("SecondStep"));
    EXPECT_FALSE(host) << "the dialogue removes itself after its last step";
    EXPECT_FALSE(game::Dialogue::IsBlockingBoosters());
    EXPECT_FALSE(game::Slot::interactive().has_value());
}

// Adds a character with its own canvas and two panels under a separate parent. The sorting orders
// 5 and 7 and the parent `hud` are the resting state that a step has to restore.
class CharacterStep : public DialogStep {
protected:
    void SetUp() override {
        // The base comes first because it creates the Info object that the decorations are
        // attached to.
        DialogStep::SetUp();
        ui = GameObject::Create("CumulativeUI")->AddComponent<game::CumulitiveBusterDecorations>();
        registry->Info->CumulitiveUI = ui;
        Handle<GameObject> character = GameObject::Create("Character");
        ui->CharacterController = character->AddComponent<game::CumulativeBoosterCharacterController>();
        characterRenderer = character->AddComponent<platform::SpriteRenderer>();
        characterRenderer->sortingOrder = 5;
        characterCanvas = GameObject::Create("CharacterUI", TransformKind::Rect)->AddComponent<platform::Canvas>();
        characterCanvas->sortingOrder = 7;
        ui->CharacterUI = characterCanvas->gameObject();
        hud = GameObject::Create("Hud", TransformKind::Rect);
        panels = GameObject::Create("Targets", TransformKind::Rect)->AddComponent<game::Match3Targets>();
        panels->transform()->SetParent(hud->transform());
        panels->Targets = GameObject::Create("Goals", TransformKind::Rect);
        panels->Moves = GameObject::Create("Moves", TransformKind::Rect);
        panels->Targets->transform()->SetParent(hud->transform());
        panels->Moves->transform()->SetParent(hud->transform());
        ui->Targets = panels;
        // A match-3 session, so a plain step ends at a tap on the bubble and not at a board
        // action.
        StartSession(true);
    }

    Handle<game::CumulitiveBusterDecorations> ui;
    Handle<platform::SpriteRenderer> characterRenderer;
    Handle<platform::Canvas> characterCanvas;
    Handle<GameObject> hud;
    Handle<game::Match3Targets> panels;
};

TEST_F(CharacterStep, CharacterAndPanelsRiseAboveTheOverlayForTheStep) {
    struct Row {
        bool characterUI;
        std::string text;
        int canvasOrder;
        int characterOrder;
    };
    // A silent step leaves the character where it is.
    for (const Row& row : {Row{true, "hello", 340, 350}, Row{false, "hello", 7, 350}, Row{true, "", 7, 5}}) {
        SCOPED_TRACE((row.characterUI ? "with UI, " : "without UI, ") + row.text);
        auto step = Step([&](ActionDialog& s) {
            s.character_ui_show = row.characterUI;
            s.textToken = row.text;
            s.targets_show = s.moves_show = true;
        });
        Start(step);
        Frames(2);
        EXPECT_EQ(characterCanvas->sortingOrder, row.canvasOrder);
        EXPECT_EQ(characterRenderer->sortingOrder, row.characterOrder);
        EXPECT_EQ(panels->Targets->transform()->parent(), host->canvas->transform());
        EXPECT_EQ(panels->Moves->transform()->parent(), host->canvas->transform());
        // The arrow is tied to the character only when the step has something to say.
        if (!row.text.empty()) {
            EXPECT_EQ(Bubble()->arrowConnector.Get(), characterRenderer->transform());
        }
        TapBubble();
        EXPECT_LE(FramesToEnd(), 25);
        // Checked before Finish: the step restores the orders and the parents at its own end and
        // does not leave that to the dialogue's.
        EXPECT_EQ(characterCanvas->sortingOrder, 7);
        EXPECT_EQ(characterRenderer->sortingOrder, 5);
        EXPECT_EQ(panels->Targets->transform()->parent(), hud->transform());
        EXPECT_EQ(panels->Moves->transform()->parent(), hud->transform());
        Finish(step);
    }
}

TEST_F(DialogStep, LentBoosterButtonGoesBackToItsPlace) {
    Handle<GameObject> panel = GameObject::Create("BoosterPanel", TransformKind::Rect);
    for (const char* name : {"First", "Second"})
        GameObject::Create(name, TransformKind::Rect)->transform()->SetParent(panel->transform());
    Handle<GameObject> buttonObject = GameObject::Create("Button", TransformKind::Rect);
    auto button = buttonObject->AddComponent<platform::Button>();
    auto canvas = buttonObject->AddComponent<platform::Canvas>();
    canvas->sortingOrder = 400;
    // Puts the button in its lent state by hand, under the dialogue's canvas and at a position
    // unlike the recorded one, so each restored value differs from the current one.
    buttonObject->transform()->SetParent(host->canvas->transform());
    buttonObject->transform()->set_localPosition({9.0f, 9.0f, 0.0f});

    auto step = Step();
    step->BorrowedBooster = platform::MakeRef<ActionDialog::BorrowedBoosterButtonData>();
    step->BorrowedBooster->Button = button;
    step->BorrowedBooster->Parent = Handle<platform::Transform>(panel->transform());
    step->BorrowedBooster->LocalPos = {1.0f, 2.0f, 0.0f};
    step->BorrowedBooster->Scale = {0.5f, 0.5f, 1.0f};
    // The panel holds First and Second, so index 1 puts the button back between them. Reparenting
    // alone would append it at index 2.
    step->BorrowedBooster->Index = 1;
    step->OnDialogueComplete();
    // The record goes once the button is back, which also ends a wait that depends on it.
    EXPECT_FALSE(step->BorrowedBooster);
    EXPECT_EQ(buttonObject->transform()->parent(), panel->transform());
    EXPECT_EQ(buttonObject->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(buttonObject->transform()->localPosition(), (platform::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(buttonObject->transform()->localScale(), (platform::Vector3{0.5f, 0.5f, 1.0f}));
    // The order is reset to 0 and not to a remembered value: the record set up here holds no
    // order.
    EXPECT_EQ(canvas->sortingOrder, 0);
}

}  // namespace
