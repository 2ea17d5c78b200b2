// The hint swing: both items of the shown pair move toward each other and come back, an item
// that starts being destroyed goes back to where it stood, completion rests both on their slots,
// and disabling the component leaves them where the swing was.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/contents/Capabilities.h"
#include "merge/rule/MergeHint.h"
#include "merge/rule/MergeHintAnimationComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "tests/merge/tap/SpawnFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::MergeHintAnimationComponent;
using platform::Vector3;

class HintSwing : public SpawnBoard {
protected:
    void SetUp() override {
        SpawnBoard::SetUp();
        // Side by side along x: (1, 2) and (3, 2).
        first = ItemAt(game::samples::ShellName, 1, 2, 1);
        second = ItemAt(game::samples::ShellName, 3, 2, 1);
        swing = first->gameObject()->AddComponent<MergeHintAnimationComponent>();
    }
    void ShowPair() { rule->Hint().CurrentHint = {first, second}; }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Play(float seconds) { StepFixed(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static float X(AMergeContent* item) { return item->transform()->position().x; }

    AMergeContent* first = nullptr;
    AMergeContent* second = nullptr;
    platform::Handle<MergeHintAnimationComponent> swing;
};

TEST_F(HintSwing, BothItemsSwingTowardEachOtherAndComeBack) {
    ShowPair();
    swing->OnHintAnimationStarted();
    ASSERT_TRUE(swing->_selfTween && swing->_otherTween);

    // Follow both over the second: the first only ever moves right (toward x 3), the second
    // only left, by at most the punch strength, and never along y.
    float firstMax = X(first), secondMin = X(second);
    for (int frame = 0; frame < 55; ++frame) {
        StepFixed(1);
        firstMax = std::max(firstMax, X(first));
        secondMin = std::min(secondMin, X(second));
        EXPECT_GE(X(first), 1.0f - 1e-4f);
        EXPECT_LE(X(second), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(first->transform()->position().y, 2.0f);
        EXPECT_FLOAT_EQ(second->transform()->position().y, 2.0f);
    }
    EXPECT_GT(firstMax, 1.05f);
    EXPECT_LE(firstMax, 1.0f + MergeHintAnimationComponent::PunchStrength + 1e-4f);
    EXPECT_LT(secondMin, 2.95f);
    EXPECT_GE(secondMin, 3.0f - MergeHintAnimationComponent::PunchStrength - 1e-4f);

    Play(0.2f);
    // Done: both rest on their slots again.
    EXPECT_TRUE(swing->_selfTween->IsComplete());
    EXPECT_TRUE(swing->_otherTween->IsComplete());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(second->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));
}

TEST_F(HintSwing, TheHintClipsEventStartsTheSwing) {
    ShowPair();
    first->gameObject()->SendMessage("OnHintAnimationStarted", {},
                                     platform::SendMessageOptions::RequireReceiver);
    ASSERT_TRUE(swing->_selfTween && swing->_otherTween);
    Play(0.1f);
    EXPECT_GT(X(first), 1.0f);
    EXPECT_LT(X(second), 3.0f);
}

TEST_F(HintSwing, CompletionRestsAnItemOnItsSlotEvenIfItWasOffset) {
    // An item nudged off its slot before the hint still ends at local zero.
    second->transform()->set_localPosition({0.3f, -0.2f, 0.0f});
    ShowPair();
    swing->OnHintAnimationStarted();
    Play(1.2f);
    EXPECT_EQ(second->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());
}

TEST_F(HintSwing, AnItemBeingDestroyedIsPutBackAndStopsSwinging) {
    ShowPair();
    swing->OnHintAnimationStarted();
    Play(0.1f);
    ASSERT_GT(X(first), 1.0f);
    first->StartDestroyingExternally(game::HitReason::Unknown);
    StepFixed(1);
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(swing->_otherTween->IsActive());
    EXPECT_FALSE(swing->_otherTween->IsComplete());
    // It stays put while its partner swings on and completes.
    Play(0.5f);
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(swing->_selfTween->IsActive());
    Play(0.6f);
    EXPECT_TRUE(swing->_selfTween->IsComplete());
    EXPECT_EQ(second->transform()->localPosition(), Vector3::zero());
}

TEST_F(HintSwing, DisablingMidSwingLeavesBothWhereTheyAre) {
    ShowPair();
    swing->OnHintAnimationStarted();
    Play(0.1f);
    const Vector3 firstAt = first->transform()->position();
    const Vector3 secondAt = second->transform()->position();
    ASSERT_NE(firstAt, (Vector3{1, 2, 0}));

    swing->set_enabled(false);
    EXPECT_FALSE(swing->_selfTween->IsActive());
    EXPECT_FALSE(swing->_otherTween->IsActive());
    Play(1.2f);
    // Killed, not completed: no rest at zero, no further swing.
    EXPECT_EQ(first->transform()->position(), firstAt);
    EXPECT_EQ(second->transform()->position(), secondAt);
    EXPECT_FALSE(swing->_otherTween->IsComplete());
}

TEST_F(HintSwing, NothingSwingsWithoutAFullPair) {
    struct Case {
        const char* what;
        bool withFirst, withSecond;
    };
    for (const Case& c : {Case{"no hint", false, false}, Case{"a spawner hint", true, false},
                          Case{"second only", false, true}}) {
        SCOPED_TRACE(c.what);
        rule->Hint().CurrentHint = {c.withFirst ? first : nullptr, c.withSecond ? second : nullptr};
        swing->OnHintAnimationStarted();
        EXPECT_FALSE(swing->_selfTween);
        EXPECT_FALSE(swing->_otherTween);
        Play(0.2f);
        EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));
        EXPECT_EQ(second->transform()->position(), (Vector3{3, 2, 0}));
    }
}

TEST_F(HintSwing, ItemsOnOneSpotDoNotMove) {
    // Closer than 0.00001: no direction, so the punch is zero and nothing is divided by zero.
    second->transform()->set_position({1.0f + 5e-6f, 2.0f, 0.0f});
    ShowPair();
    swing->OnHintAnimationStarted();
    Play(0.3f);
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(X(second), 1.0f + 5e-6f);
}

}  // namespace
}  // namespace merge_test
