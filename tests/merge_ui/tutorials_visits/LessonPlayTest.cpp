// A two-step lesson played through as the manager drives it: the second step's dialogue is made
// while the first one's is going, and must still have its speech bubble.

#include <gtest/gtest.h>

#include "merge/rule/MergeTools.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/tutorial/Actions.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FieldDialogue.h"
#include "tests/merge_ui/tutorials_visits/VisitsFixture.h"

namespace {

using tutorials_visits_test::LessonsBoard;

class LessonPlay : public LessonsBoard {
protected:
    game::Dialogue* FieldDialogue() { return testkit::FieldDialogue(*registry); }
    // The shared bubble, when it is up and its tap catcher waits.
    game::SpeechBubbleMatch3* WaitingBubble() {
        game::SpeechBubbleMatch3* bubble = game::ActionDialog::bubble().Get();
        return bubble && bubble->gameObject()->activeInHierarchy() && bubble->clickHandler &&
                       bubble->clickHandler->gameObject()->activeInHierarchy()
                   ? bubble
                   : nullptr;
    }
    template <class Done>
    bool Run(Done done) {
        for (int frame = 0; frame < 600; ++frame) {
            if (done()) return true;
            runtime->Step();
        }
        return done();
    }
};

TEST_F(LessonPlay, TheNextStepStartedAsTheLastDialogueGoesKeepsItsBubble) {
    Design().Item(game::MergeToolsPanel::SettlerId)->set_Bool(true);
    game::ToolCounts counts;
    counts.Add(game::MergeToolsPanel::SettlerId, 1);
    tools->UpdateData(counts);
    ItemAt(game::samples::BerryName, 1, 1, 2);
    game::SettlerToolTutorial& settler = *lessons.settler;

    manager->UpdateActualTutorials();
    manager->TryStartTutorial();
    ASSERT_EQ(game::Dialogue::SourceTutorial(), &settler);
    ASSERT_TRUE(Run([&] { return WaitingBubble() != nullptr; })) << "the first step's bubble waits for a tap";
    WaitingBubble()->clickHandler->Press();

    // The first dialogue's end runs the manager's round, which makes the second step's dialogue.
    ASSERT_TRUE(Run(
        [&] { return settler.CurrentStep() == std::string(settler.SecondStepKey()) && FieldDialogue(); }));
    game::Dialogue* second = FieldDialogue();
    runtime->StepFrames(60);
    ASSERT_EQ(FieldDialogue(), second);
    game::SpeechBubbleMatch3* bubble = game::ActionDialog::bubble().Get();
    ASSERT_NE(bubble, nullptr) << "the bubble went with the first dialogue";
    EXPECT_TRUE(bubble->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bubble->bubble && bubble->bubble->gameObject()->activeSelf()) << "the step's text shows";
    ASSERT_TRUE(second->canvas);
    EXPECT_EQ(bubble->transform()->parent(), second->canvas->transform());
}

}  // namespace
