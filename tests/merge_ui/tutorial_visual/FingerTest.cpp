/*
 * Checks the tutorial finger step by step: where it points, when it becomes visible, how its
 * looping sequence runs and what makes it leave. Tests hand the helper slots or free points and
 * then advance a counted number of fixed steps, so that the step just before a change and the step
 * of the change can both be checked. The announced list gathers the number of engaged slots sent
 * with each change, so it shows how often the finger reported as well as what.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "tests/merge_ui/tutorial_visual/VisualFixture.h"

namespace visual_test {
namespace {

using Mode = game::DialogueHelper::LoopingMode;

// Compares each axis within 0.0001, since tweened positions carry rounding errors.
bool Near(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

// The animation starts after 0.1 s counted in fixed steps: 6 at 60 frames a second.
constexpr int AnimationWait = 6;

class TutorialFinger : public VisualBoard {
protected:
    void SetUp() override {
        VisualBoard::SetUp();
        MakeHelper();
    }
    // Reads x alone; the press is visible as this value shrinking to 0.9 and growing back to 1.
    float Scale() { return Finger().transform()->localScale().x; }
};

TEST_F(TutorialFinger, OneSlotPressesInPlaceAndShowsTheTapCircle) {
    Show({{2, 3}}, {}, 0);
    // The slot count goes out during Show, before the wait for the animation begins.
    EXPECT_EQ(announced, (std::vector<int>{1}));
    StepFixed(AnimationWait - 1);
    EXPECT_FALSE(Renderer().enabled());
    EXPECT_FALSE(Finger()._isShowed);
    StepFixed(1);
    EXPECT_TRUE(Renderer().enabled());
    const Vector3 at = Pointed(SlotPoint(2, 3));
    EXPECT_TRUE(Near(FingerAt(), at));
    EXPECT_TRUE(CircleOn());
    // At the fingertip as the finger stands at rest.
    EXPECT_TRUE(Near(helper->_tapCircle->transform()->position(), at + Vector3{-0.5f, 0.5f, 0.0f}));
    ASSERT_TRUE(Finger()._helpMoveFingerSequence);
    EXPECT_FLOAT_EQ(Finger()._helpMoveFingerSequence->Duration(false), 0.2f + 0.99f);

    // Down in 0.2 s, back up in 0.99 s, then pressed again: three turns in 1.5 s.
    std::vector<float> turns;
    float last = Scale();
    bool falling = true;
    // The 75 steps make up the 1.5 s at 0.02 s of tween time each, with turns at about 0.2, 1.19
    // and 1.39 s. Waits are counted differently, at 60 steps to the second.
    for (int i = 0; i < 75; ++i) {
        StepFixed(1);
        EXPECT_TRUE(Near(FingerAt(), at));
        const float now = Scale();
        // Records the last value before the direction reverses. Equal values count as neither
        // rising nor falling, so a pause is not taken for a turn.
        if (falling ? now > last : now < last) {
            turns.push_back(last);
            falling = !falling;
        }
        last = now;
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_NEAR(turns[0], 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(turns[1], 1.0f);
    EXPECT_NEAR(turns[2], 0.9f, 1e-4f);

    helper->Kill();
    EXPECT_FALSE(CircleOn());
}

TEST_F(TutorialFinger, EachLoopingModeVisitsThePointsInItsOrderAndStartsAgain) {
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    struct Case {
        Mode mode;
        std::vector<int> visits;  // points in the order the finger rests on them
        float duration;           // of one pass of the sequence
        bool jumps;               // never between two points
    };
    // Loop crosses two legs of 0.9 s, so a pass takes 0.2 + 1.8 + 0.99 = 2.99 s. PingPong crosses
    // four, 0-1-2-1-0, and takes 4.79 s. SeparatedTouch spends 0.9 s on each of three points
    // without travelling between them: 0.2 + 2.7 + 0.4 = 3.3 s.
    const std::vector<Case> cases = {
        {Mode::Loop, {0, 1, 2, 0, 1, 2, 0}, 0.2f + 2 * 0.9f + 0.99f, false},
        {Mode::PingPong, {0, 1, 2, 1, 0, 1, 2}, 0.2f + 4 * 0.9f + 0.99f, false},
        {Mode::SeparatedTouch, {0, 1, 2, 0, 1, 2, 0}, 0.2f + 3 * 0.9f + 0.4f, true},
        {Mode::Circle, {0, 1, 2, 0, 1, 2, 0}, 0.2f + 2 * 0.9f + 0.45f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        helper->loopingMode = c.mode;
        Show({}, points, 0);
        StepFixed(AnimationWait);
        ASSERT_TRUE(Finger()._helpMoveFingerSequence);
        EXPECT_NEAR(Finger()._helpMoveFingerSequence->Duration(false), c.duration, 1e-4f);
        EXPECT_FALSE(CircleOn());
        std::vector<int> visits;
        bool between = false;
        // The frame limit ends the loop if a finger gets stuck; the comparison of visits then
        // fails.
        for (int frame = 0; frame < 500 && visits.size() < c.visits.size(); ++frame) {
            // Stays -1 when the finger is at none of the points, which means it was caught
            // travelling.
            int at = -1;
            for (int i = 0; i < 3; ++i)
                if (Near(FingerAt(), Pointed(points[static_cast<size_t>(i)]))) at = i;
            if (at < 0) between = true;
            else if (visits.empty() || visits.back() != at) visits.push_back(at);
            StepFixed(1);
        }
        EXPECT_EQ(visits, c.visits);
        EXPECT_EQ(between, !c.jumps);
        helper->StartCoroutine(helper->Hide());
        // The sequence is dropped on the step after Hide, so this step is needed before the next
        // mode starts.
        StepFixed(1);
        EXPECT_FALSE(Finger()._helpMoveFingerSequence);
    }
}

TEST_F(TutorialFinger, TheDelayKeepsTheRunningFingerTransparent) {
    helper->delay = 0.5f;  // 30 fixed steps
    Show({{1, 1}}, {}, 0);
    EXPECT_EQ(Renderer().color.a, 0.0f);
    StepFixed(20);
    EXPECT_TRUE(Renderer().enabled());
    EXPECT_EQ(Renderer().color.a, 0.0f);
    // A new show starts its own delay; the first one's must not reveal it.
    Show({{1, 2}}, {}, 0);
    // The second show began at step 20, so the first delay would end 10 steps into it. Still
    // transparent after 15 and opaque after 30, the finger follows the second delay only.
    StepFixed(15);
    EXPECT_EQ(Renderer().color.a, 0.0f);
    StepFixed(15);
    EXPECT_EQ(Renderer().color.a, 1.0f);

    helper->delay = 0.0f;
    Renderer().color.a = 0.3f;
    Show({{1, 1}}, {}, 0);
    // Without a delay Show makes the finger opaque at once, even from a partly faded colour.
    EXPECT_EQ(Renderer().color.a, 1.0f);
}

TEST_F(TutorialFinger, AHideAnnouncesNoCellsAndTheEndingAnimationOnceMore) {
    Show({{0, 0}, {1, 0}}, {}, 0);
    // Gets the sequence running first, since the extra announcement comes from that animation
    // ending.
    StepFixed(AnimationWait + 3);
    ASSERT_TRUE(Finger()._helpMoveFingerSequence);
    helper->StartCoroutine(helper->Hide());
    EXPECT_EQ(announced, (std::vector<int>{2, 0}));
    EXPECT_FALSE(Renderer().enabled());
    EXPECT_TRUE(Finger().positions.empty());
    StepFixed(1);
    EXPECT_EQ(announced, (std::vector<int>{2, 0, 0}));
    EXPECT_FALSE(Finger()._helpMoveFingerSequence);
    StepFixed(5);
    EXPECT_EQ(announced.size(), 3u);

    // Switched off, the finger forgets every listener.
    Finger().gameObject()->SetActive(false);
    EXPECT_EQ(game::DialogueFinger::EngagedSlotsChanged().Count(), 0);
}

TEST_F(TutorialFinger, OnTheMergeBoardItHidesWhileDraggingAndGoesAtTheNextSuccessfulAction) {
    StartMergeLevel();
    mergeRule->SuccessActionsCount = 2;
    auto* item = ItemAt(game::samples::BerryName, 4, 4, 1);
    // The last argument matches the current success count of 2, so the finger stays until the
    // count moves on to 3.
    Show({{2, 2}}, {}, 2);
    StepFixed(AnimationWait + 1);
    EXPECT_TRUE(Renderer().enabled());
    mergeRule->set_DraggingItem(item);
    StepFixed(1);
    EXPECT_FALSE(Renderer().enabled());
    mergeRule->set_DraggingItem(nullptr);
    StepFixed(1);
    EXPECT_TRUE(Renderer().enabled());
    // Dragging only toggles the renderer: the finger remains shown and nothing new is announced.
    EXPECT_EQ(announced, (std::vector<int>{1}));
    mergeRule->SuccessActionsCount = 3;
    StepFixed(1);
    EXPECT_FALSE(Renderer().enabled());
    EXPECT_FALSE(Finger()._isShowed);
    EXPECT_EQ(announced, (std::vector<int>{1, 0}));
}

TEST_F(TutorialFinger, OnAMatch3BoardItGoesAtTheNextMoveOnlyOnceTheLevelRuns) {
    StartMatch3Level();
    sessions->MarkStarted(false);
    auto& session = *registry->SessionAssistant->CurrentSession();
    Show({{2, 2}}, {}, 0);
    session.Design->movesCount -= 1;  // before the level starts: not the player's move
    StepFixed(AnimationWait + 2);
    sessions->MarkStarted(true);
    StepFixed(3);
    // The move spent before the start was not held against the finger; only a drop after the level
    // runs sends it away.
    EXPECT_TRUE(Finger()._isShowed);
    session.Design->movesCount -= 1;
    StepFixed(1);
    EXPECT_FALSE(Finger()._isShowed);
    EXPECT_TRUE(Finger().positions.empty());
}

TEST_F(TutorialFinger, SetFingerPositionTakesTheSuccessCountOrZeroWithoutAMergeRule) {
    struct Case {
        bool merge;
        int expectedIndex;
    };
    for (const Case& c : std::vector<Case>{{true, 3}, {false, 0}}) {
        SCOPED_TRACE(c.merge);
        if (c.merge) {
            StartMergeLevel();
            mergeRule->SuccessActionsCount = 3;
        } else {
            StartMatch3Level();
        }
        MakeHelper();
        helper->autohide = false;
        helper->delay = 0.2f;  // 12 fixed steps
        // A value neither case expects, so the 0 written without a merge rule can be told from no
        // write at all.
        Finger()._actionIndex = -1;
        announced.clear();
        helper->SetFingerPosition({1.0f, 1.0f, 0.0f});
        EXPECT_EQ(announced, (std::vector<int>{0}));
        StepFixed(11);
        EXPECT_EQ(Finger()._actionIndex, -1);
        StepFixed(1);
        EXPECT_EQ(Finger()._actionIndex, c.expectedIndex);
        // One zero comes from the call and one from the end of the delay; a free point engages no
        // slots.
        EXPECT_EQ(announced, (std::vector<int>{0, 0}));
        EXPECT_EQ(Finger().positions, (std::vector<Vector3>{{1.0f, 1.0f, 0.0f}}));
    }
}

TEST_F(TutorialFinger, SetFingerPositionWithDelayReadsThePointWhenTheDelayEnds) {
    helper->autohide = false;
    Vector3 target{0.0f, 0.0f, 0.0f};
    // The lambda reads a local by reference, so target has to outlive the delay. It changes at
    // step 3 of 6, and the later value must win.
    helper->SetFingerPositionWithDelay([&] { return target; }, 0.1f);
    StepFixed(3);
    target = {3.0f, 1.0f, 0.0f};
    StepFixed(3);
    EXPECT_EQ(Finger().positions, (std::vector<Vector3>{{3.0f, 1.0f, 0.0f}}));
}

TEST_F(TutorialFinger, EnablingReadsTheDepthTheOffsetTakesAway) {
    helper->autohide = false;
    Finger().transform()->set_position({0.0f, 0.0f, -2.0f});
    Finger().gameObject()->SetActive(false);
    // The depth is read on enabling, so the object is switched off and on after being moved.
    Finger().gameObject()->SetActive(true);
    EXPECT_EQ(Finger().zPosition, -2.0f);
    EXPECT_FALSE(Renderer().enabled());
    Show({}, {{1.0f, 1.0f, 0.0f}}, 0);
    StepFixed(AnimationWait);
    // From (1, 1, 0) the finger is offset by 0.9 in x and -0.9 in y, and the depth read on
    // enabling is subtracted: 0 - (-2) = 2.
    EXPECT_TRUE(Near(FingerAt(), {1.9f, 0.1f, 2.0f}));
    // Switched off and on again while shown: the renderer follows the shown flag, now off.
    Finger().gameObject()->SetActive(false);
    Finger().gameObject()->SetActive(true);
    EXPECT_FALSE(Finger()._isShowed);
    EXPECT_FALSE(Renderer().enabled());
}

}  // namespace
}  // namespace visual_test
