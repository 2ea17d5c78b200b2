// The common start of the board's scripted tutorials: the gate every start passes, the free-slot
// wait, and a step written as a dialogue script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelParameter.h"
#include "board/engine/MergeEnums.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "merge_ui/tutorial/Actions.h"
#include "tests/merge_ui/tutorials_tools/TutorialsFixture.h"

namespace {

using game::UserAction;
using platform::GameObject;
using platform::Handle;
using tutorials_tools_test::TutorialBoard;

// A tutorial whose own decision the test scripts: it counts its calls and, when told to,
// shows a one-step dialogue.
class ProbeTutorial : public game::ATutorial {
public:
    // It serves as step key, dialogue StepId and text token at once, so a test can tell from
    // CurrentStep which probe is showing.
    std::string key = "Probe";
    bool showsStep = false;
    // TryStart returns false both when the gate refuses and when the tutorial itself declines;
    // this count tells the two apart.
    int internalCalls = 0;

    void ProjectSubscribe() override {}
    void ProjectUnsubscribe() override {}
    bool IsCompleted() override { return false; }
    // The count goes up before showsStep is looked at, so a call that shows nothing still counts
    // as asked. The result is true only if ShowStep hands back something other than null.
    bool TryStartInternal() override {
        ++internalCalls;
        if (!showsStep) return false;
        auto highlight = platform::MakeRef<game::ActionHighlightSlots>();
        highlight->slots = {{1, 2}};
        auto dialog = platform::MakeRef<game::ActionDialog>();
        dialog->StepId = key;
        dialog->textToken = key;
        dialog->any_action = true;
        return ShowStep({highlight, dialog}, {.closeWindows = true, .stepKey = key, .completeCondition = {}}) != nullptr;
    }
};

class TutorialStart : public TutorialBoard {
protected:
    // Each call makes a new game object, and the raw pointer is good only until that object is
    // destroyed. Tests that loop over rows therefore destroy the probe at the end of each row.
    ProbeTutorial* MakeTutorial(const std::string& key, bool showsStep = false) {
        auto tutorial = GameObject::Create(key)->AddComponent<ProbeTutorial>();
        tutorial->key = key;
        tutorial->showsStep = showsStep;
        return tutorial.Get();
    }
};

TEST_F(TutorialStart, TheGateRefusesWhileTutorialsAreOffAStepIsActiveOrADialogueIsOnTheField) {
    // Each row breaks at most one condition of the gate, so a refusal can be put down to that
    // condition alone.
    enum class Hold { Nothing, TutorialsOff, StepActive, DialogueOnField };
    struct Row {
        Hold hold;
        bool asked;
    };
    const Row rows[] = {
        {Hold::Nothing, true},
        {Hold::TutorialsOff, false},
        {Hold::StepActive, false},
        {Hold::DialogueOnField, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.hold));
        ProbeTutorial* tutorial = MakeTutorial("Probe");
        // Both manager flags are written on every row, which also undoes what the row before had
        // set.
        manager->ToggleTutorials(row.hold != Hold::TutorialsOff);
        manager->set_TutorStepIsActive(row.hold == Hold::StepActive);
        game::Dialogue* parked = nullptr;
        if (row.hold == Hold::DialogueOnField) {
            auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::Dialogue::PrefabName));
            parked = dynamic_cast<game::Dialogue*>(registry->FieldAssistant->TryCreateAndSetupExtension(info));
            ASSERT_NE(parked, nullptr);
        }
        // False is expected even in the Nothing row, because the probe has showsStep off. The call
        // count on the next line is what shows whether the gate let the start through.
        EXPECT_FALSE(tutorial->TryStart());
        EXPECT_EQ(tutorial->internalCalls, row.asked ? 1 : 0);
        if (parked) {
            // The dialogue leaves the assistant's list before its object is destroyed, so the list
            // keeps no entry for a dead dialogue and the next start is not held back by it.
            std::erase_if(registry->FieldAssistant->Extensions,
                          [&](const auto& extension) { return extension.Get() == parked; });
            platform::Object::DestroyImmediate(parked->gameObject());
        }
        platform::Object::DestroyImmediate(tutorial->gameObject());
    }
}

TEST_F(TutorialStart, AStepBecomesADialogueScriptShownWithTheTutorialAsItsSource) {
    ProbeTutorial* tutorial = MakeTutorial("Probe", true);
    ASSERT_TRUE(tutorial->TryStart());
    game::Dialogue* dialogue = FieldDialogue();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(game::Dialogue::SourceTutorial(), tutorial);
    EXPECT_EQ(tutorial->CurrentStep(), std::optional<std::string>("Probe"));
    // The step is read back as text from the dialogue's own data, so this checks the script that
    // was built and not the action objects passed to ShowStep.
    const std::string script = game::Dialogue::GetActionParameter(*dialogue->Data())->Text;
    EXPECT_TRUE(script.starts_with("<actions>")) << script;
    // The script keeps the order of the list given to ShowStep, here the highlight first and the
    // dialogue after it.
    EXPECT_LT(script.find("ActionHighlightSlots"), script.find("ActionDialog")) << script;
    // One dialogue at a time: a second tutorial finds it and is not asked.
    ProbeTutorial* other = MakeTutorial("Other", true);
    EXPECT_FALSE(other->TryStart());
    EXPECT_EQ(other->internalCalls, 0);
}

TEST_F(TutorialStart, HasFreeSlotIsFalseOnlyOnAFullBoard) {
    ProbeTutorial* tutorial = MakeTutorial("Probe");
    // The listed cells are the ones left empty, so (4, 4) is the only free cell until the berry
    // below takes it.
    FillBoard({{4, 4}});
    EXPECT_TRUE(tutorial->HasFreeSlot()) << "the search point does not change the answer";
    ItemAt(game::samples::BerryName, 4, 4, 1);
    EXPECT_FALSE(tutorial->HasFreeSlot());
}

TEST_F(TutorialStart, OnlyActionsThatCanFreeACellEndTheWait) {
    const struct {
        UserAction action;
        bool ends;
    } rows[] = {
        {UserAction::External, true},    {UserAction::Collect, true}, {UserAction::Merge, true},
        {UserAction::OpenStorage, false}, {UserAction::Remove, true},  {UserAction::Restore, false},
        {UserAction::Store, true},       {UserAction::Spawn, false},
    };
    // One cell stays free for all rows, so whether the wait ends depends on the action alone.
    FillBoard({{0, 0}});
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.action));
        ProbeTutorial* tutorial = MakeTutorial("Probe");
        tutorial->WaitForFreeSlot();
        game::Project::ActionSucceed().Invoke(row.action);
        // An ending action does two things at once: it calls the tutorial's own decision and drops
        // the wait, even though that decision returns false here.
        EXPECT_EQ(tutorial->internalCalls, row.ends ? 1 : 0);
        EXPECT_EQ(tutorial->IsWaitingForFreeSlot(), !row.ends);
        // One-shot: a later action does not try again.
        game::Project::ActionSucceed().Invoke(UserAction::Merge);
        // The total is 1 for both kinds of row. After Store the count is already 1 and Merge adds
        // nothing; after Spawn it is 0 and Merge, which ends the wait, brings the first try.
        EXPECT_EQ(tutorial->internalCalls, 1);
        platform::Object::DestroyImmediate(tutorial->gameObject());
    }
}

TEST_F(TutorialStart, TheWaitKeepsWaitingOnAFullBoardAndIsOnePerTutorial) {
    FillBoard();
    ProbeTutorial* tutorial = MakeTutorial("Probe");
    tutorial->WaitForFreeSlot();
    tutorial->WaitForFreeSlot();
    // Merge is an action that can end a wait, so only the full board keeps this one going.
    game::Project::ActionSucceed().Invoke(UserAction::Merge);
    EXPECT_EQ(tutorial->internalCalls, 0);
    EXPECT_TRUE(tutorial->IsWaitingForFreeSlot());

    game::Slot* slot = SlotAt(2, 2);
    // Emptying (2, 2) gives the wait the free cell it needs. Detaching raises no try that the test
    // counts, so the Remove below is the trigger.
    slot->DetachContent(slot->Block());
    ASSERT_TRUE(tutorial->HasFreeSlot());
    game::Project::ActionSucceed().Invoke(UserAction::Remove);
    // The second Remove would reach a listener left over from the doubled WaitForFreeSlot call; a
    // count of 1 shows there was just one.
    game::Project::ActionSucceed().Invoke(UserAction::Remove);
    EXPECT_EQ(tutorial->internalCalls, 1) << "a second wait added a second try";
}

TEST_F(TutorialStart, ClearOrDestructionDropsTheWait) {
    FillBoard({{3, 1}});
    ProbeTutorial* cleared = MakeTutorial("Cleared");
    cleared->WaitForFreeSlot();
    cleared->Clear();
    EXPECT_FALSE(cleared->IsWaitingForFreeSlot());
    ProbeTutorial* destroyed = MakeTutorial("Destroyed");
    destroyed->WaitForFreeSlot();
    platform::Object::DestroyImmediate(destroyed->gameObject());
    // A destroyed listener would be called here.
    game::Project::ActionSucceed().Invoke(UserAction::Merge);
    // Only the cleared probe can be asked for its count, since the other was destroyed with its
    // object. For that one the test is that the Merge call gets through.
    EXPECT_EQ(cleared->internalCalls, 0) << "a wait outlived the session's stop";
}

TEST_F(TutorialStart, OfTwoWaitingTutorialsTheFirstRegisteredShowsAndTheSecondDropsItsWait) {
    FillBoard({{2, 3}});
    ProbeTutorial* first = MakeTutorial("First", true);
    ProbeTutorial* second = MakeTutorial("Second", true);
    first->WaitForFreeSlot();
    second->WaitForFreeSlot();
    // One action reaches both waits. The first shows its dialogue, and the second then ends its
    // own wait but is stopped at the gate by that dialogue, so its count stays 0.
    game::Project::ActionSucceed().Invoke(UserAction::Merge);
    EXPECT_EQ(game::Dialogue::SourceTutorial(), first);
    EXPECT_EQ(second->internalCalls, 0) << "the dialogue of the first holds the second back";
    EXPECT_FALSE(second->IsWaitingForFreeSlot());
    // The manager's round after the first dialogue offers the second again.
    manager->Tutorials = {Handle<game::ATutorial>(first), Handle<game::ATutorial>(second)};
    manager->UpdateActualTutorials();
    // IsCompleted is false for every probe, so without this the first could show its step again in
    // the next round and keep the second out.
    first->showsStep = false;
    FieldDialogue()->Kill();
    // The killed dialogue takes frames to go, so the loop steps until the second is asked, and
    // gives up after 300 frames instead of hanging.
    for (int frame = 0; frame < 300 && second->internalCalls == 0; ++frame) runtime->Step();
    EXPECT_EQ(second->internalCalls, 1);
    EXPECT_EQ(game::Dialogue::SourceTutorial(), second);
}

}  // namespace
