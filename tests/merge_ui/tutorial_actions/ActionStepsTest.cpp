// The steps of the tutorial actions on a small board: what each sets on the board, and exactly
// when its step ends.

#include <gtest/gtest.h>

#include <vector>

#include "board/slots/Slot.h"
#include "match3/Falling.h"
#include "merge/contents/Storage.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/Actions.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "platform/content/Content.h"
#include "tests/merge_ui/tutorial_actions/ActionFixture.h"

namespace tutorial_actions_test {
namespace {

using game::Slot;
using platform::MakeRef;
using platform::Vector2Int;

using Cells = std::optional<std::vector<Vector2Int>>;

// The grid gives x from 0 to 3 and y from 0 to 2, so (3, 1) and (1, 2) are real slots, while (7,
// 7) and (-1, 0) used below are not.
class ActionSteps : public ActionBoard {
protected:
    void SetUp() override {
        ActionBoard::SetUp();
        MakeGrid(4, 3);
    }
};

// The static list has three states: an empty list closes the cells, a filled one opens those it
// names, and no list leaves the choice to the dialogue's rule.
TEST_F(ActionSteps, LimitInteractionClosesTheBoardFromTheStartUntilItsStep) {
    auto storage = platform::GameObject::Create("Storage")->AddComponent<game::Storage>();
    struct Row {
        bool disable;
        bool allowInventory;
        Cells atStep;
    };
    for (const Row& row : {Row{false, false, std::vector<Vector2Int>{{1, 2}, {0, 0}}}, Row{true, true, std::nullopt}}) {
        auto limit = MakeRef<game::ActionLimitInteraction>();
        limit->slots = {{1, 2}, {0, 0}};
        limit->disable = row.disable;
        limit->AllowInventoryInteraction = row.allowInventory;
        // Stands in for a dialogue being up. It has to be switched off again before the last
        // checks, since with no list it still closes the cells.
        game::Dialogue::set_InteractiveGUI(true);

        limit->OnDialogueStart();
        EXPECT_EQ(Slot::interactive(), Cells(std::vector<Vector2Int>{}));
        EXPECT_FALSE(Slot::IsInteractive(SlotAt(1, 2)));
        EXPECT_EQ(storage->IsInteractionAllowed, row.allowInventory);

        Run(limit);
        // No time is stepped after Run, so the whole step has finished inside StartCoroutine.
        EXPECT_FALSE(Running());  // the step ends at once
        EXPECT_EQ(Slot::interactive(), row.atStep);
        // With `disable` the dialogue's own rule holds: no cell while it is up.
        EXPECT_EQ(Slot::IsInteractive(SlotAt(1, 2)), !row.disable);
        // Closed in both rows for different reasons: in the first the cell is not in the list, in
        // the second the dialogue's rule closes it.
        EXPECT_FALSE(Slot::IsInteractive(SlotAt(3, 1)));

        limit->OnDialogueComplete();
        game::Dialogue::set_InteractiveGUI(false);
        EXPECT_EQ(Slot::interactive(), std::nullopt);
        // Completion puts the storage back to allowed even in the first row, where the action had
        // forbidden it.
        EXPECT_TRUE(storage->IsInteractionAllowed);
        EXPECT_TRUE(Slot::IsInteractive(SlotAt(3, 1)));
    }
}

TEST_F(ActionSteps, WaitNextMoveEndsATenthAfterTheMove) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip matching" : "wait for the matching");
        PlayingSession(10);
        // The session component is made once in SetUp, so the flag the first pass set to true must
        // be put back for the second.
        session->set_Started(false);
        auto wait = MakeRef<game::ActionWaitNextMove>();
        wait->skipMatching = skip;
        Run(wait);

        // Moves made before the level starts are not the awaited move.
        design->movesCount = 9;
        StepFor(0.5f);
        EXPECT_TRUE(Running());
        // The count is 9 by now and the step still waits, so the move is measured from the count
        // at the level's start, not from the 10 at Run.
        session->set_Started(true);
        StepFor(0.5f);
        EXPECT_TRUE(Running());

        design->movesCount = 8;
        rule->set_Mode(game::PlayingMode::Gravity);  // chips still fall
        // With skipMatching the tenth runs although the mode is Gravity. Without it, half a second
        // changes nothing until the mode is Wait again.
        if (!skip) {
            StepFor(0.5f);
            EXPECT_TRUE(Running());
            rule->set_Mode(game::PlayingMode::Wait);
        }
        // The two steps bracket the tenth: still running at 0.06 s, ended by 0.14 s.
        StepFor(0.06f);
        EXPECT_TRUE(Running());
        StepFor(0.08f);
        EXPECT_FALSE(Running());

        // A list set by hand shows who clears it: completion of another action leaves it,
        // completion of this very object removes it.
        Slot::interactive() = std::vector<Vector2Int>{{0, 0}};
        game::ActionFalling other;
        wait->OnActionComplete(&other);
        EXPECT_TRUE(Slot::interactive());
        wait->OnActionComplete(wait.get());
        EXPECT_EQ(Slot::interactive(), std::nullopt);
    }
}

TEST_F(ActionSteps, WaitNextMoveEndsWhenTheBoardGoesAway) {
    PlayingSession(10);
    Run(MakeRef<game::ActionWaitNextMove>());
    StepFor(0.2f);
    EXPECT_TRUE(Running());
    // No move is made here. The step ends within 0.04 s, less than the tenth that follows a move,
    // so losing the session skips that wait too.
    session->set_CurrentSession(nullptr);
    StepFor(0.04f);
    EXPECT_FALSE(Running());
}

TEST_F(ActionSteps, FallingHoldsTheCellsWhileTheFieldIsActive) {
    PlayingSession();
    // One slot waiting to be filled is enough to keep the field active; emptying the list lets the
    // step end.
    rule->Falling->SlotsToFill.push_back(SlotAt(1, 1));
    Run(MakeRef<game::ActionFalling>());
    StepFor(0.2f);
    EXPECT_TRUE(Running());
    EXPECT_TRUE(game::Dialogue::IsFallingTutorial());
    EXPECT_FALSE(Slot::IsInteractive(SlotAt(0, 0)));
    rule->Falling->SlotsToFill.clear();
    StepFor(0.04f);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(game::Dialogue::IsFallingTutorial());

    // A board that is preparing lets it go at once.
    rule->Falling->SlotsToFill.push_back(SlotAt(1, 1));
    // The slot is still waiting to be filled, so Play(false) alone is what releases the step this
    // time.
    rule->Play(false);
    Run(MakeRef<game::ActionFalling>());
    StepFor(0.04f);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(game::Dialogue::IsFallingTutorial());
}

TEST_F(ActionSteps, AddBombPlacesOneCellEveryFifthOfASecondAndSkipsMissingSlots) {
    PlayingSession();
    auto add = MakeRef<game::ActionAddBomb>();
    add->prefabName = std::string(game::samples::BlockName);
    // Two of the four cells are off the grid, one past the far edge and one negative, to cover
    // both sides of the lookup.
    add->slots = {{0, 0}, {7, 7}, {2, 1}, {-1, 0}};
    Run(add);
    // The first cell is filled during Run itself; the wait comes after a placement, not before it.
    EXPECT_TRUE(SlotAt(0, 0)->Block());
    EXPECT_FALSE(SlotAt(2, 1)->Block());
    StepFor(0.1f);
    EXPECT_FALSE(SlotAt(2, 1)->Block());
    StepFor(0.12f);
    EXPECT_TRUE(SlotAt(2, 1)->Block());  // the missing (7, 7) cost no wait
    // The last placement is followed by a wait as well. Two placed cells take 2 x 0.2 = 0.4 s, so
    // the step runs at 0.22 s and is over at 0.44 s.
    EXPECT_TRUE(Running());
    StepFor(0.22f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(log->Count(platform::LogType::Error), 0) << log->Dump();

    // No template of that name, or none named: nothing is added and the step ends at once.
    for (const char* name : {"NoSuchTemplate", ""}) {
        auto none = MakeRef<game::ActionAddBomb>();
        none->prefabName = name;
        none->slots = {{1, 1}};
        // Clearing per pass keeps the error of the unknown name out of the count for the empty
        // one, which logs nothing.
        log->Clear();
        Run(none);
        StepFor(0.02f);
        EXPECT_FALSE(Running()) << name;
        EXPECT_FALSE(SlotAt(1, 1)->Block()) << name;
        EXPECT_EQ(log->Count(platform::LogType::Error), *name ? 1 : 0) << log->Dump();
    }
}

TEST_F(ActionSteps, DelayWaitsItsDurationOfGameTime) {
    auto delay = MakeRef<game::ActionDelay>();
    delay->duration = 2.5f;
    Run(delay);
    // 2.46 s is just short of the duration and 2.52 s just past it.
    StepFor(2.46f);
    EXPECT_TRUE(Running());
    StepFor(0.06f);
    EXPECT_FALSE(Running());
}

// Passed by address as the template's builder below. The object carries the one component the step
// hands out as its handler.
platform::Handle<platform::GameObject> BuildHelper() {
    auto root = platform::GameObject::Create("DialogueHelper");
    root->AddComponent<game::DialogueHelper>();
    return root;
}

TEST_F(ActionSteps, HelperIsMadeOnceAndTakesTheStepsSettings) {
    PlayingSession();
    auto first = MakeRef<game::ActionHelper>();
    first->slots = {{1, 1}};
    Run(first);
    EXPECT_FALSE(Running());
    // A missing template is reported once and the step still ends, so the dialogue is not held up.
    EXPECT_FALSE(first->handler);
    EXPECT_EQ(log->Count(platform::LogType::Error), 1);  // no helper template on this board

    // The name is registered just when absent, then the template is put in use and the pool
    // refreshed, so that the next step can make what the first could not.
    if (!platform::Content::Contains("DialogueHelper")) platform::Content::RegisterTemplate("DialogueHelper", &BuildHelper);
    UseTemplate(platform::Content::GetTemplate("DialogueHelper"));
    pool->RefreshContents();

    auto second = MakeRef<game::ActionHelper>();
    second->Positions = {{1.0f, 2.0f, 0.0f}};
    second->looping = game::DialogueHelper::LoopingMode::PingPong;
    // Set against the default of true, so that the third step can show its own value replacing
    // this one on the shared helper.
    second->autohide = false;
    second->delay = 0.5f;
    Run(second);
    StepFor(0.04f);
    EXPECT_FALSE(Running());
    ASSERT_TRUE(second->handler);
    EXPECT_EQ(second->handler->transform()->parent(), folder->transform());
    EXPECT_EQ(second->handler->loopingMode, game::DialogueHelper::LoopingMode::PingPong);
    EXPECT_FALSE(second->handler->autohide);
    EXPECT_EQ(second->handler->delay, 0.5f);

    // A later step finds the same helper; empty lists only hide it.
    auto third = MakeRef<game::ActionHelper>();
    third->slots = {{2, 2}};
    Run(third);
    StepFor(0.04f);
    EXPECT_EQ(third->handler, second->handler);
    EXPECT_TRUE(third->handler->autohide);
    EXPECT_EQ(Live().Count<game::DialogueHelper>(), 1);
    // With neither slots nor positions the step still looks up the existing helper and sets its
    // handler.
    auto hide = MakeRef<game::ActionHelper>();
    Run(hide);
    EXPECT_FALSE(Running());
    EXPECT_EQ(hide->handler, second->handler);
}

}  // namespace
}  // namespace tutorial_actions_test
