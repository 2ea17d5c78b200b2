// The board tutorial manager: completion flags in the running design, the rounds that start
// scripted tutorials, the hub's dialogue events and the move-help finger.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using platform::GameObject;
using platform::Handle;

// A tutorial completed by one flag, whose start the test scripts; it notes every call.
class FakeTutorial : public game::ATutorial {
public:
    // Serves both as the completion flag and as the prefix of each note, so one shared list tells
    // the tutorials apart.
    std::string key;
    bool starts = false;
    // Null turns the notes off; otherwise it points to the fixture's list.
    std::vector<std::string>* calls = nullptr;

    void ProjectSubscribe() override { Note("subscribe"); }
    void ProjectUnsubscribe() override { Note("unsubscribe"); }
    bool IsCompleted() override { return TutorialManagerOf(RunTimeInstance())->IsTutorialComplete(key); }
    bool TryStartInternal() override {
        Note("try");
        return starts;
    }
    void Clear() override { Note("clear"); }

private:
    void Note(const char* what) {
        if (calls) calls->push_back(key + ":" + what);
    }
};

// Opens the started state to the test, so a level can count as started at a chosen moment.
class StartedSession : public game::SessionAssistant {
public:
    void set_Started(bool started) { _isLevelStarted = started; }
};

class Tutorials : public slots_test::BoardScene {
protected:
    // The assistant and the manager enter the registry before the session starts. The design and
    // the rule are hung on the assistant's current session afterwards, because that session has to
    // exist first.
    void SetUp() override {
        BoardScene::SetUp();
        assistant = GameObject::Create("StartedSession")->AddComponent<StartedSession>();
        registry->SessionAssistant = assistant;
        manager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = manager;
        StartSession(true);
        design = platform::MakeRef<game::LevelDesign>();
        design->movesCount = 10;
        assistant->CurrentSession()->Design = design;
        assistant->CurrentSession()->Match3Rule = rule;
    }

    // The order of these calls matters: the manager goes through its tutorials in the order they
    // were added.
    FakeTutorial* AddTutorial(const std::string& key, bool starts = false) {
        auto tutorial = GameObject::Create(key)->AddComponent<FakeTutorial>();
        tutorial->key = key;
        tutorial->starts = starts;
        tutorial->calls = &calls;
        manager->Tutorials.push_back(tutorial);
        return tutorial.Get();
    }

    Handle<StartedSession> assistant;
    Handle<game::TutorialManager> manager;
    platform::Ref<game::LevelDesign> design;
    std::vector<std::string> calls;
};

// Reading an unknown flag is not free of effects: it adds a "T:X" parameter with empty text, once.
// Marking writes "$b:1", the only one of the tried texts that reads as true; a bare "1" lacks the
// prefix and "$b:yes" has no valid value.
TEST_F(Tutorials, FlagsAreBoolParametersOfTheRunningDesignAndOnlyOneLoneTruthReadsTrue) {
    EXPECT_FALSE(manager->IsTutorialComplete("X"));
    ASSERT_TRUE(design->HasParameter("T:X"));
    EXPECT_EQ(design->Item("T:X")->Text, "");
    const size_t count = design->parameters.size();
    EXPECT_FALSE(manager->IsTutorialComplete("X"));
    EXPECT_EQ(design->parameters.size(), count) << "a second read added another parameter";

    manager->MarkTutorAsCompleted("X");
    EXPECT_EQ(design->Item("T:X")->Text, "$b:1");
    EXPECT_TRUE(manager->IsTutorialComplete("X"));

    struct Case {
        const char* text;
        bool complete;
    };
    for (const Case c : {Case{"$b:1", true}, Case{"$b:0", false}, Case{"$b:yes", false}, Case{"1", false},
                         Case{"", false}}) {
        SCOPED_TRACE(c.text);
        design->Item("T:Y")->Text = c.text;
        EXPECT_EQ(manager->IsTutorialComplete("Y"), c.complete);
    }
}

TEST_F(Tutorials, FlagsWithoutARunningDesignReadFalseAndAreNotWritten) {
    platform::LogCapture log;
    // First the session is there without a design, later the session itself is gone; both have to
    // read as false.
    assistant->CurrentSession()->Design = nullptr;
    EXPECT_FALSE(manager->IsTutorialComplete("X"));
    manager->CompleteTutorial("X");
    EXPECT_FALSE(manager->IsTutorialComplete("X"));
    assistant->set_CurrentSession(nullptr);
    EXPECT_FALSE(manager->IsTutorialComplete("X"));
    manager->MarkTutorAsCompleted("X");
    // Each of the five calls above, three reads through the missing design or session and two
    // writes, is expected to warn.
    EXPECT_EQ(log.CountContaining(platform::LogType::Warning, "T:X"), 5) << log.Dump();
    EXPECT_FALSE(design->HasParameter("T:X"));
}

TEST_F(Tutorials, CompletingAStepDropsAndUnsubscribesTheTutorialsItFinishedThenAsksForASave) {
    AddTutorial("A");
    AddTutorial("B");
    // Takes A and B into the actual list and subscribes them; those notes are then cleared so that
    // only the effects of the completion remain.
    manager->UpdateActualTutorials();
    calls.clear();
    std::vector<game::AObject*> changed;
    platform::Delegate<void(game::AObject*)> onChanged = [&](game::AObject* owner) {
        changed.push_back(owner);
    };
    game::Project::DataChanged() += onChanged;
    // The flag is written first, so B reports itself completed when the list is gone through
    // again. It is unsubscribed and dropped, A is left untouched, and one DataChanged names the
    // manager as the owner.
    manager->CompleteTutorial("B");
    game::Project::DataChanged() -= onChanged;
    EXPECT_EQ(design->Item("T:B")->Text, "$b:1");
    EXPECT_EQ(calls, (std::vector<std::string>{"B:unsubscribe"}));
    ASSERT_EQ(manager->ActualTutorials().size(), 1u);
    EXPECT_EQ(manager->ActualTutorials().front()->name(), "A");
    EXPECT_EQ(changed, (std::vector<game::AObject*>{manager.Get()}));
}

TEST_F(Tutorials, RoundsTakeTheOpenTutorialsOnceAndStartTheFirstThatAgrees) {
    // Marked before the first round, so this tutorial is not even subscribed, although it would
    // agree to start.
    manager->MarkTutorAsCompleted("Done");
    AddTutorial("Done", true);
    AddTutorial("A");
    AddTutorial("B", true);
    AddTutorial("C", true);
    // The first start subscribes all open tutorials before trying any. A refuses, B agrees, and
    // the round ends there, so C is not tried.
    game::Project::AfterPipelineStart().Invoke();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A:subscribe", "B:subscribe", "C:subscribe", "A:try", "B:try"}));

    calls.clear();
    game::Project::AfterPipelineStart().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:try", "B:try"})) << "a second start only runs a round";

    calls.clear();
    // The end of a dialogue runs a round too, which lets the next tutorial follow the one just
    // shown.
    game::Project::DialogueComplete().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:try", "B:try"}));

    calls.clear();
    manager->ToggleTutorials(false);
    game::Project::AfterPipelineStart().Invoke();
    EXPECT_TRUE(calls.empty());

    // Stopping the session cleans up even while tutorials are switched off. Each tutorial is
    // unsubscribed before it is cleared, and the actual list ends empty.
    game::Project::OnSessionStop().Invoke(game::MergeExitReason::ExitButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:unsubscribe", "A:clear", "B:unsubscribe", "B:clear",
                                               "C:unsubscribe", "C:clear"}));
    EXPECT_TRUE(manager->ActualTutorials().empty());
}

// The manager remembers whether a step is on. Only an off event that follows an on event moves the
// rule from Wait to Reaction, and it uses up that state, so a repeated off event changes nothing.
TEST_F(Tutorials, TheEndOfADialogueSwitchesAWaitingLevelToReactionOnlyWhenAStepWasOn) {
    std::vector<bool> shown;
    platform::Delegate<void(bool)> onShow = [&](bool on) { shown.push_back(on); };
    game::Project::OnTutorialShow() += onShow;
    rule->set_Mode(game::PlayingMode::Wait);
    game::Project::DialogueShow().Invoke(false);
    EXPECT_EQ(rule->Mode(), game::PlayingMode::Wait) << "no step was active";

    game::Project::DialogueShow().Invoke(true);
    EXPECT_TRUE(manager->TutorStepIsActive());
    game::Project::DialogueShow().Invoke(false);
    EXPECT_EQ(rule->Mode(), game::PlayingMode::Reaction);
    rule->set_Mode(game::PlayingMode::Wait);
    game::Project::DialogueShow().Invoke(false);
    EXPECT_EQ(rule->Mode(), game::PlayingMode::Wait) << "switched a second time";
    // All four hub events are passed on to OnTutorialShow, including the off events that left the
    // mode alone.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false}));
    game::Project::OnTutorialShow() -= onShow;
}

TEST_F(Tutorials, TheMoveHelpFingerPressesMovesAndComesBackUntilTheNextMove) {
    auto finger = GameObject::Create("Finger")->AddComponent<platform::Image>();
    finger->gameObject()->SetActive(false);
    manager->helpFinger = finger;
    std::vector<bool> boosters;
    platform::Delegate<void(bool)> onBoosters = [&](bool on) { boosters.push_back(on); };
    game::Project::ToggleBoostersCall() += onBoosters;

    // Slot (2, 3) puts the finger at (3.0, 2.8) and slot (3, 3) at (4.0, 2.8): one unit to the
    // right of the slot's x and 0.2 below its y.
    manager->ShowMoveHelp({2, 3}, {3, 3});
    platform::Transform& t = *finger->transform();
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    EXPECT_TRUE(manager->TutorStepIsActive());
    EXPECT_EQ(t.localPosition(), (platform::Vector3{3.0f, 2.8f, 0.0f}));
    EXPECT_FLOAT_EQ(t.localScale().x, 0.0087f);
    ASSERT_TRUE(manager->HelpMoveFingerSequence());
    // The three parts are the press, the move to the target and the way back, 1.55 seconds in all;
    // the steps below stop near the end of each.
    EXPECT_FLOAT_EQ(manager->HelpMoveFingerSequence()->Duration(false), 0.2f + 0.9f + 0.45f);

    runtime->StepSeconds(0.2f);
    EXPECT_NEAR(t.localScale().x, 0.007f, 1e-5f);
    runtime->StepSeconds(0.9f);
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 2.8f, 1e-3f);
    // The clock is now at 1.54, just short of the end, hence the wider tolerance of 0.05.
    runtime->StepSeconds(0.44f);
    EXPECT_NEAR(t.localPosition().x, 3.0f, 0.05f);
    // At 1.84 seconds the second run is 0.29 in, past its 0.2 of pressing, so the finger has its
    // pressed size again.
    runtime->StepSeconds(0.3f);
    EXPECT_NEAR(t.localScale().x, 0.007f, 1e-5f) << "the sequence did not start over";

    // The help waits for the level to start, then for the moves count to change.
    design->movesCount = 9;
    // The moves count went from 10 to 9 before the level started, and that change must not end the
    // help. After the start 9 is the value to compare with, so only the change to 8 hides the
    // finger.
    runtime->StepFrames(3);
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    assistant->set_Started(true);
    runtime->StepFrames(3);
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    design->movesCount = 8;
    runtime->StepFrames(2);
    EXPECT_FALSE(finger->gameObject()->activeSelf());
    EXPECT_FALSE(manager->TutorStepIsActive());
    EXPECT_FALSE(manager->HelpMoveFingerSequence());
    // The listener was on the hub before the help began, so a single true means the boosters were
    // toggled once in the whole run.
    EXPECT_EQ(boosters, (std::vector<bool>{true}));
    game::Project::ToggleBoostersCall() -= onBoosters;
}

TEST_F(Tutorials, ADestroyedManagerLeavesTheHub) {
    // DialogueShow may have other listeners, so its count is compared with the one taken before;
    // the other three events are expected to have none left.
    const int listeners = game::Project::DialogueShow().Count();
    platform::Object::Destroy(platform::Handle<platform::Object>(manager->gameObject()));
    runtime->StepFrames(1);
    EXPECT_EQ(game::Project::DialogueShow().Count(), listeners - 1);
    EXPECT_EQ(game::Project::DialogueComplete().Count(), 0);
    EXPECT_EQ(game::Project::AfterPipelineStart().Count(), 0);
    EXPECT_EQ(game::Project::OnSessionStop().Count(), 0);
}

TEST_F(Tutorials, OnlyALevelWithAPlanGetsMoveHelp) {
    // The plan for level 7 has entries for moves 3 and 1. Level 6 has no plan and gets no help,
    // and asking the plan for move 2 gives null rather than the nearest entry.
    manager->tutorOnLevels.push_back({7, {{3, true}, {1, false}}});
    assistant->CurrentSession()->LevelNumber = 6;
    manager->Run();
    EXPECT_FALSE(manager->MoveTutorOnCurrentLevel);
    assistant->CurrentSession()->LevelNumber = 7;
    manager->Run();
    EXPECT_TRUE(manager->MoveTutorOnCurrentLevel);
    ASSERT_NE(manager->GetTutorLvl(7), nullptr);
    EXPECT_TRUE(manager->GetTutorLvl(7)->GetTutorOnCurrentMove(3)->blockInput);
    EXPECT_EQ(manager->GetTutorLvl(7)->GetTutorOnCurrentMove(2), nullptr);
}

}  // namespace
