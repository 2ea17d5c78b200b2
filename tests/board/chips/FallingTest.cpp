/*
 * Drops chips through small grids, one controller step at a time, and checks their path, their
 * speed, where they land and what they leave in the slots. A typical test builds a grid, puts
 * chips and blocks into it, starts the fall through the chip's mover and advances it with
 * FallingStep or StepUntilLanded. Row 0 is the bottom and neighbouring centres are one unit apart,
 * so positions can be compared with slot coordinates. A chip counts as moving while it is in the
 * falling set, and the speed checks read the trajectory index before a step because that index
 * sets the step's length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ChipsFixture.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "testkit/AllocationCounter.h"

namespace {

using chips_test::FallSpeed;
using chips_test::Side;
using chips_test::Slot;
using chips_test::TestChip;
using chips_test::Vector3;
using game::HitReason;
using State = game::ASlotContent::ContentState;

class Falls : public chips_test::ChipsScene {
protected:
    // One step of the controller, with the chip's index before it and how far it went down;
    // the landing step, which puts the chip on its slot's centre, is left out.
    struct StepRecord {
        int index;
        float down;
    };
    // Ends when the chip leaves the falling set or after `limit` steps, so a chip that never lands
    // fails the caller's later checks instead of hanging the test.
    std::vector<StepRecord> FallRecorded(TestChip* chip, int limit = 200) {
        std::vector<StepRecord> steps;
        for (int i = 0; i < limit && IsInFallingSet(chip); ++i) {
            // Index and height are read before the step, because the step moves the chip and may
            // advance the index.
            const int index = chip->Mover().CurrentIndex();
            const float y = chip->Position().y;
            FallingStep();
            if (IsInFallingSet(chip)) steps.push_back({index, y - chip->Position().y});
        }
        return steps;
    }
    bool AnimatorBool(TestChip* chip, const char* name) {
        return chip->NativeAnimator->Animator()->GetBool(name);
    }
};

// The linear curve gives 1 + index / 9 times the fall speed.
float StepAt(int index) {
    // The cast keeps the division from truncating: with a fall speed of 0.25, index 2 gives 0.25 *
    // 11 / 9 = 0.305556, while 2 / 9 in integers would be 0.
    return FallSpeed * (1.0f + static_cast<float>(index) / 9.0f);
}

TEST_F(Falls, AStraightFallAcceleratesBySlotsFallenAndLandsAtTheLastCentre) {
    MakeGrid(1, 4);
    TestChip* chip = ChipAt(0, 3);
    chip->Mover().TryFall();
    ASSERT_TRUE(IsInFallingSet(chip));
    EXPECT_EQ(chip->State(), State::Falling);
    // The trajectory includes the slot the chip starts from, so a fall over three slots has four
    // entries.
    EXPECT_EQ(chip->Mover().CurrentTrajectory().size(), 4u);

    const std::vector<StepRecord> steps = FallRecorded(chip);
    ASSERT_FALSE(steps.empty());
    // A -> B at 1/9, B -> C at 2/9, C -> D at 3/9; the first step, at 0, passes A's centre.
    const std::map<int, float> expected = {{0, 0.25f}, {1, 0.277778f}, {2, 0.305556f}, {3, 0.333333f}};
    // Four distinct keys at the end mean that no index from 0 to 3 was skipped, since the loop
    // rejects other indices.
    std::map<int, int> stepsAt;
    for (const StepRecord& step : steps) {
        ASSERT_TRUE(expected.contains(step.index)) << step.index;
        EXPECT_NEAR(step.down, expected.at(step.index), 1e-5f) << "index " << step.index;
        ++stepsAt[step.index];
    }
    EXPECT_EQ(stepsAt[0], 1);
    EXPECT_EQ(stepsAt.size(), 4u);

    EXPECT_FALSE(IsInFallingSet(chip));
    EXPECT_EQ(chip->State(), State::Static);
    // One match is asked for by the whole fall, not one for each slot passed.
    EXPECT_EQ(rule->matchingCalls, 1);
    EXPECT_EQ(chip->Slot(), SlotAt(0, 0));
    EXPECT_EQ(SlotAt(0, 0)->Chip(), chip);
    EXPECT_EQ(chip->transform()->parent(), SlotAt(0, 0)->transform());
    EXPECT_EQ(chip->LocalPosition(), Vector3::zero());
    EXPECT_EQ(chip->slotPasses, 3);
    EXPECT_EQ(chip->moveStarts, 1);
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(SlotAt(0, y)->Chip(), nullptr);
    EXPECT_EQ(SlotAt(0, 3)->FallPath->LastOutSide, Side::Bottom);
    EXPECT_EQ(SlotAt(0, 0)->FallPath->LastInSide, Side::Top);
}

TEST_F(Falls, AChipWithNoRoomBelowSettlesInPlace) {
    MakeGrid(1, 1);
    struct Case {
        const char* name;
        bool wasStatic;
    };
    for (const Case& c : {Case{"unchecked chip lands", false}, Case{"static chip is matched again", true}}) {
        TestChip* chip = ChipAt(0, 0);
        if (c.wasStatic) chip->TryMatch();
        // Read after the optional TryMatch, so that only the calls made through TryFall are
        // counted.
        const int before = rule->matchingCalls;
        chip->Mover().TryFall();
        EXPECT_FALSE(chip->Mover().IsFalling()) << c.name;
        EXPECT_FALSE(IsInFallingSet(chip)) << c.name;
        EXPECT_EQ(chip->State(), State::Static) << c.name;
        EXPECT_EQ(rule->matchingCalls - before, 1) << c.name;
        // The next case puts its own chip into the same slot.
        chip->Kill();
    }
}

TEST_F(Falls, AGeneratedChipAboveItsSlotFallsIntoItAndIsHittableOnceThere) {
    MakeGrid(1, 1);
    TestChip* chip = ChipAt(0, 0);
    // The chip already belongs to slot (0, 0); only its local position is raised, so the fall is
    // one unit long and changes no slot.
    chip->set_LocalPosition({0.0f, 1.0f, 0.0f});
    chip->Mover().FallIntoSpawnPoint();
    ASSERT_TRUE(chip->Mover().IsFalling());
    EXPECT_FALSE(chip->IsSpawnComplete);
    EXPECT_EQ(chip->Mover().MoveDirection(), Side::Bottom);
    EXPECT_FLOAT_EQ(chip->Position().y, 1.0f) << "a chip still spawning is not snapped";
    EXPECT_EQ(chip->Hit(HitReason::Matching, false, false), 0);
    EXPECT_EQ(chip->HitReason(), HitReason::Unknown) << "refused while spawning";

    ASSERT_TRUE(StepUntilLanded());
    EXPECT_TRUE(chip->IsSpawnComplete);
    EXPECT_EQ(chip->State(), State::Static);
    EXPECT_EQ(chip->LocalPosition(), Vector3::zero());
}

TEST_F(Falls, ATurnToBottomLeftStartsFromTheSlotCentreAndMovesAlongBothAxes) {
    MakeGrid(2, 3);
    // With (1, 0) taken, the straight way ends at (1, 1) and the chip has to turn there into the
    // empty column 0.
    TestChip* stopper = ChipAt(1, 0);
    TestChip* chip = ChipAt(1, 2);
    chip->Mover().TryFall();
    EXPECT_TRUE(AnimatorBool(chip, "Falling"));
    EXPECT_TRUE(AnimatorBool(chip, "FallBottom"));
    ASSERT_EQ(chip->Mover().CurrentTrajectory().size(), 2u) << "the way down ends above the stopper";

    // The third entry is added only when the chip reaches (1, 1), which is also when the index
    // becomes 2. The cap ends the loop if that never happens.
    for (int i = 0; i < 100 && chip->Mover().CurrentIndex() < 2; ++i) FallingStep();
    ASSERT_EQ(chip->Mover().CurrentIndex(), 2);
    ASSERT_EQ(chip->Mover().CurrentTrajectory().size(), 3u);
    EXPECT_EQ(chip->Mover().CurrentTrajectory()[2].Get(), SlotAt(0, 0));
    EXPECT_EQ(chip->Mover().MoveDirection(), Side::BottomLeft);
    EXPECT_EQ(chip->Position(), (Vector3{1.0f, 1.0f, 0.0f})) << "snapped to the centre where it turns";
    EXPECT_FALSE(AnimatorBool(chip, "FallBottom"));
    EXPECT_TRUE(AnimatorBool(chip, "FallBottomLeft"));
    EXPECT_EQ(SlotAt(1, 1)->FallPath->LastOutSide, Side::BottomLeft);
    EXPECT_EQ(SlotAt(0, 0)->FallPath->LastInSide, Side::TopRight);

    FallingStep();
    // The full step is applied to each axis: 0.25 * 11 / 9 = 0.305556, so both x and y go from 1
    // to 0.694444.
    const float d = StepAt(2);
    EXPECT_FLOAT_EQ(chip->Position().x, 1.0f - d);
    EXPECT_FLOAT_EQ(chip->Position().y, 1.0f - d);

    ASSERT_TRUE(StepUntilLanded());
    EXPECT_EQ(chip->Slot(), SlotAt(0, 0));
    EXPECT_EQ(chip->Position(), Vector3::zero());
    EXPECT_FALSE(AnimatorBool(chip, "Falling"));
    EXPECT_FALSE(AnimatorBool(chip, "FallBottomLeft"));
    EXPECT_EQ(stopper->Slot(), SlotAt(1, 0));
}

TEST_F(Falls, AChipThatStartsDyingStopsAtTheNextCentreAndOnlyLeavesTheFallingSet) {
    MakeGrid(1, 4);
    TestChip* chip = ChipAt(0, 3);
    chip->Mover().TryFall();
    FallingStep();
    FallingStep();
    // The chip is now between centres, at 3 - 0.25 - 0.277778 = 2.472222.
    ASSERT_EQ(chip->Mover().CurrentIndex(), 1);
    chip->StartDestroyingExternally(HitReason::Matching);

    for (int i = 0; i < 20; ++i) FallingStep();
    EXPECT_FALSE(IsInFallingSet(chip));
    EXPECT_TRUE(chip->Mover().CurrentTrajectory().empty());
    EXPECT_EQ(chip->Mover().CurrentIndex(), 0);
    EXPECT_TRUE(chip->Mover().IsFalling()) << "its direction stays until it is reset";
    EXPECT_EQ(chip->State(), State::Destroying);
    EXPECT_EQ(chip->Slot(), SlotAt(0, 2));
    // A dying chip is not snapped to the centre. From 2.472222 two steps of 0.277778 take it to
    // 1.916667, just past 2, so it may overshoot by less than one step.
    EXPECT_LE(chip->Position().y, 2.0f);
    EXPECT_GT(chip->Position().y, 2.0f - StepAt(1));

    chip->Kill();
    EXPECT_FALSE(chip->Mover().IsFalling());
}

TEST_F(Falls, APathProlongedWhileFallingKeepsTheSpeed) {
    MakeGrid(1, 6);
    // This chip is never told to fall and holds the column, so (0, 2) becomes the new end once the
    // block is gone.
    ChipAt(0, 1);
    auto* block = BlockAt(0, 2);
    TestChip* chip = ChipAt(0, 5);
    chip->Mover().TryFall();
    ASSERT_EQ(chip->Mover().CurrentTrajectory().size(), 3u) << "stops above the block";
    FallingStep();
    // The block goes while the chip is still near the top, so the path has to grow from three
    // slots to four during the fall.
    SlotAt(0, 2)->DetachContent(static_cast<game::ABlock*>(block));

    const std::vector<StepRecord> steps = FallRecorded(chip);
    // The speed check alone would also pass if the chip had stopped above the block; a step at
    // index 3 proves that it went on.
    bool sawIndex3 = false;
    for (const StepRecord& step : steps) {
        EXPECT_NEAR(step.down, StepAt(step.index), 1e-5f) << "index " << step.index;
        sawIndex3 = sawIndex3 || step.index == 3;
    }
    EXPECT_TRUE(sawIndex3) << "the fall went on into the freed slot at the speed it had";
    EXPECT_EQ(chip->Slot(), SlotAt(0, 2));
    EXPECT_EQ(chip->State(), State::Static);
}

TEST_F(Falls, ABlockIsCarriedAndEverySlotLeftIsQueuedForRefilling) {
    MakeGrid(1, 4);
    TestChip* chip = ChipAt(0, 3);
    auto* block = BlockAt(0, 3);
    // The block shares the chip's slot and has to travel with it.
    block->canFall = true;
    chip->Mover().TryFall();
    ASSERT_TRUE(StepUntilLanded());
    EXPECT_EQ(chip->Slot(), SlotAt(0, 0));
    EXPECT_EQ(SlotAt(0, 0)->Block(), block);
    EXPECT_EQ(block->Slot(), SlotAt(0, 0));
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(SlotAt(0, y)->Block(), nullptr) << y;
        EXPECT_NE(std::find(refilled.begin(), refilled.end(), SlotAt(0, y)), refilled.end()) << y;
    }
}

TEST_F(Falls, EverySlotLeftIsQueuedOnceByTheMover) {
    MakeGrid(1, 5);
    TestChip* chip = ChipAt(0, 4);
    chip->Mover().TryFall();
    ASSERT_TRUE(StepUntilLanded());
    // Comparing the whole list checks the order, top to bottom, and rules out duplicates. The
    // landing slot (0, 0) is not in it, because the chip stays there.
    EXPECT_EQ(refilled, (std::vector<Slot*>{SlotAt(0, 4), SlotAt(0, 3), SlotAt(0, 2), SlotAt(0, 1)}));
}

TEST_F(Falls, TheHintRaisesTheChipAndBringsItBackToTheCentre) {
    MakeGrid(1, 1);
    TestChip* chip = ChipAt(0, 0);
    chip->Mover().Hint(Side::Bottom);
    EXPECT_EQ(chip->_mainRend->sortingOrder, 1);
    Step(10);
    // The hint shifts the root inside the chip, towards the hinted side; the chip's own local
    // position stays on the slot centre.
    EXPECT_LT(chip->Root()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(chip->Root()->localPosition().x, 0.0f);
    chip->Mover().Hint(Side::Null);
    EXPECT_EQ(chip->_mainRend->sortingOrder, 0);
    EXPECT_EQ(chip->Root()->localPosition(), Vector3::zero());
    EXPECT_EQ(chip->LocalPosition(), Vector3::zero());
    // A wobble still running would move the root again during these steps.
    Step(10);
    EXPECT_EQ(chip->Root()->localPosition(), Vector3::zero()) << "the wobble has ended";
}

TEST_F(Falls, APunchWhileOneRunsIsIgnoredAndAFallCompletesIt) {
    MakeGrid(1, 3);
    TestChip* chip = ChipAt(0, 2);
    game::PunchEffectByTween punch;
    punch.Direction = {1.0f, 0.0f, 0.0f};
    punch.Duration = 1.0f;
    punch.Vibrato = 1;
    chip->Mover().Punch(punch);
    Step(3);
    const float pushed = chip->Root()->localPosition().x;
    EXPECT_GT(pushed, 0.0f);
    // The opposite direction tells the two punches apart, since the first one pushes towards
    // positive x.
    punch.Direction = {-1.0f, 0.0f, 0.0f};
    chip->Mover().Punch(punch);
    Step(1);
    EXPECT_GT(chip->Root()->localPosition().x, 0.0f) << "the second punch did not start";
    chip->Mover().TryFall();
    // No step runs between TryFall and this check, so the punch must be completed inside the call.
    EXPECT_EQ(chip->Root()->localPosition(), Vector3::zero()) << "completed when the fall starts";
}

TEST_F(Falls, ABrokenTrajectoryIsReportedAndTheChipFallsAgainFromWhereItIs) {
    struct Case {
        const char* name;
        const char* message;
    };
    const std::vector<Case> cases = {{"index outside the trajectory", "wtf!!!"},
                                     {"slot missing from the trajectory", "Trajectory has no self slot!"}};
    MakeGrid(2, 4);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A new capture for each case, so a message from the first cannot satisfy the second.
        platform::LogCapture log;
        TestChip* chip = nullptr;
        if (i == 0) {
            // A chip resting at the bottom, put into the falling set by hand.
            chip = ChipAt(0, 0);
            // TryFall is bypassed, so the chip has no trajectory and its index 0 is already out of
            // range.
            Falling().AddFalling(chip);
            FallingStep();
        } else {
            // A falling chip moved by hand into a slot of another column.
            chip = ChipAt(0, 3);
            chip->Mover().TryFall();
            FallingStep();
            FallingStep();
            // After two steps the chip belongs to (0, 2). That slot is cleared first, so that two
            // slots do not hold the same chip, while the trajectory still names only slots of
            // column 0.
            SlotAt(0, 2)->set_Chip(nullptr);
            SlotAt(1, 3)->AttachContent(static_cast<game::AChip*>(chip));
            // The error need not come on the very next step, so up to ten are allowed.
            for (int n = 0; n < 10 && !log.Contains(platform::LogType::Error, c.message); ++n) FallingStep();
        }
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.message)) << c.name;
        ASSERT_TRUE(StepUntilLanded()) << c.name;
        EXPECT_EQ(chip->State(), State::Static) << c.name;
        ASSERT_NE(chip->Slot(), nullptr) << c.name;
        EXPECT_EQ(chip->Slot()->Chip(), chip) << c.name;
        EXPECT_EQ(chip->Slot()->Coord().y, 0) << c.name << ": it fell to the bottom of its column";
        chip->Kill();
    }
}

TEST_F(Falls, AStepBetweenCentresAllocatesNothing) {
    MakeGrid(1, 9);
    TestChip* chip = ChipAt(0, 8);
    chip->Mover().TryFall();
    // The first step passes the starting centre, so it is taken before counting begins.
    FallingStep();
    int quietSteps = 0;
    while (IsInFallingSet(chip)) {
        const int index = chip->Mover().CurrentIndex();
        testkit::AllocationCounter count;
        FallingStep();
        // Read straight after the step, before the checks below can allocate anything themselves.
        const int64_t allocations = count.Allocations();
        // Steps that reach a centre or land are left out; only those that keep the index must be
        // free of allocations.
        if (IsInFallingSet(chip) && chip->Mover().CurrentIndex() == index) {
            EXPECT_EQ(allocations, 0) << "step at index " << index;
            ++quietSteps;
        }
    }
    // Guards against an empty test. At index 1, for example, the third step reaches the next
    // centre, which leaves two quiet ones.
    EXPECT_GT(quietSteps, 10);
}

}  // namespace
