/*
 * Puts chips from the pool on a 6 by 6 board and checks how they appear, settle, flash, fall, die
 * and get pushed, and what they leave behind. ChipAt emits a chip into a slot, a call or a hub
 * event acts on it, Step runs frames of 0.02 s, and the test reads the chip, its slot or the hub.
 * Table tests kill the chip after each case and the pool reuses it, so leftover state would spoil
 * the next case. Chips hold still until TryFall, because the fixture's rule has an empty
 * FixedUpdate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ChipsFixture.h"
#include "board/contents/ShockWave.h"
#include "platform/log/Log.h"

namespace {

using chips_test::TestChip;
using chips_test::Vector3;
using game::HitReason;
using game::Project;
using State = game::ASlotContent::ContentState;

class Chips : public chips_test::ChipsScene {
protected:
    void SetUp() override {
        ChipsScene::SetUp();
        MakeGrid(6, 6);
    }
    // Sums the listeners of the five events that end one kind of flashing or the other. Plain
    // flashing adds four and a booster choice two, with booster activation used by both. A sum of
    // zero therefore means that nothing was left behind.
    int FlashingListeners() {
        return Project::OnMoveMade().Count() + Project::OnBoosterActivated().Count() +
               Project::OnTutorialShow().Count() + Project::DialogueShow().Count() +
               Project::OnBoosterCanceled().Count();
    }
};

// With an offset, frame 10 is two thirds through the fade (0.2 of 0.3 s), yet alpha is 0.89, not
// 0.67: the fade slows towards its end, as in 1 - (1/3) x (1/3) = 0.89. Frame 23, at 0.46 s, is
// the first one past the end of the scaling.
TEST_F(Chips, AppearAnimationInPlaceOvershootsAndWithAnOffsetOnlyFades) {
    struct Check {
        int frame;
        float scaleX, scaleY, alpha;
    };
    struct Case {
        const char* name;
        bool inPlace;
        std::vector<Check> checks;
    };
    // Frames of 0.02 s: in place the fade ends at 0.2 s and the scale passes 1.09 (0.2 s) and
    // 0.97 (0.3 s) on its way to 1 (0.45 s); with an offset the fade takes 0.3 s at scale one.
    const std::vector<Case> cases = {
        {"in place", true, {{0, 0.0f, 0.0f, 0.0f}, {10, 1.09f, 1.09f, 1.0f}, {15, 0.97f, 0.97f, 1.0f}, {23, 1.0f, 1.0f, 1.0f}}},
        {"with an offset", false, {{0, 1.0f, 1.0f, 0.0f}, {10, 1.0f, 1.0f, 0.89f}, {15, 1.0f, 1.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        TestChip* chip = ChipAt(1, 1);
        chip->HasFieldUnderOnAwake = c.inPlace;
        chip->PlayAwakeAnimation();
        int frame = 0;
        for (const Check& check : c.checks) {
            // The checks hold frames counted from the start, so the difference is stepped: 0, 10,
            // 5 and 8 in the first case. Frame 0 reads what the call itself has set.
            Step(check.frame - frame);
            frame = check.frame;
            const Vector3 scale = chip->Root()->localScale();
            EXPECT_NEAR(scale.x, check.scaleX, 0.01f) << c.name << " frame " << check.frame;
            EXPECT_NEAR(scale.y, check.scaleY, 0.01f) << c.name << " frame " << check.frame;
            EXPECT_NEAR(chip->_mainRend->color.a, check.alpha, 0.02f) << c.name << " frame " << check.frame;
        }
        chip->Kill();
    }
}

// A chip that accepts the Unknown reason is not asked to collect itself, even if it could. One
// that refuses it is asked once and settles unless it collects. Settling runs the rule's matching
// once; a dying chip causes neither.
TEST_F(Chips, TryMatchSettlesUnlessDyingOrCollected) {
    struct Case {
        const char* name;
        bool refusesUnknown;
        bool collects;
        bool dying;
        State expected;
        int collectAsks;
    };
    const std::vector<Case> cases = {
        {"takes damage", false, true, false, State::Static, 0},
        {"refuses, nothing to collect", true, false, false, State::Static, 1},
        {"refuses and collects itself", true, true, false, State::Unchecked, 1},
        {"dying", false, false, true, State::Destroying, 0},
    };
    for (const Case& c : cases) {
        TestChip* chip = ChipAt(2, 2);
        if (c.refusesUnknown) chip->IgnoredHitReasons = {HitReason::Unknown};
        chip->collects = c.collects;
        if (c.dying) chip->StartDestroyingExternally(HitReason::Matching);
        const int before = rule->matchingCalls;
        chip->TryMatch();
        EXPECT_EQ(chip->State(), c.expected) << c.name;
        EXPECT_EQ(chip->tryCollects, c.collectAsks) << c.name;
        EXPECT_EQ(rule->matchingCalls - before, c.expected == State::Static ? 1 : 0) << c.name;
        EXPECT_EQ(chip->ReadyForMatching(), c.expected == State::Static) << c.name;
        // The pool hands this chip out again, and TestChip's own part of the kill resets its
        // counters but not these reasons.
        chip->IgnoredHitReasons.clear();
        chip->Kill();
    }
}

// The tutorial and dialogue events carry a flag, and flashing ends when it is true. A booster
// choice outlasts a spent move but ends on activation or cancelling.
TEST_F(Chips, FlashingStopsOnTheEventsThatEndItAndNotWhenTheyHide) {
    struct Case {
        const char* name;
        bool booster;
        std::function<void()> raise;
        bool stops;
    };
    const std::vector<Case> cases = {
        {"move spent", false, [] { Project::OnMoveMade().Invoke(); }, true},
        {"booster activated", false, [] { Project::OnBoosterActivated().Invoke(); }, true},
        {"tutorial step shown", false, [] { Project::OnTutorialShow().Invoke(true); }, true},
        {"dialogue shown", false, [] { Project::DialogueShow().Invoke(true); }, true},
        {"tutorial step hidden", false, [] { Project::OnTutorialShow().Invoke(false); }, false},
        {"dialogue hidden", false, [] { Project::DialogueShow().Invoke(false); }, false},
        {"booster choice activated", true, [] { Project::OnBoosterActivated().Invoke(); }, true},
        {"booster choice cancelled", true, [] { Project::OnBoosterCanceled().Invoke(); }, true},
        {"booster choice, move spent", true, [] { Project::OnMoveMade().Invoke(); }, false},
    };
    for (const Case& c : cases) {
        TestChip* chip = ChipAt(3, 3);
        if (c.booster)
            chip->BoosterFlashing();
        else
            chip->Flashing();
        EXPECT_EQ(chip->NativeAnimator->CurrentClip(), "Flashing") << c.name;
        c.raise();
        EXPECT_EQ(chip->NativeAnimator->CurrentClip(), c.stops ? "UnFlashing" : "Flashing") << c.name;
        EXPECT_EQ(FlashingListeners(), c.stops ? 0 : (c.booster ? 2 : 4)) << c.name;
        chip->Kill();
        EXPECT_EQ(FlashingListeners(), 0) << c.name << ": the kill removes the rest";
    }
}

// Here the object is destroyed without a call to Kill, so its listeners must go with it. The three
// starts pile up: forgetting an earlier one would leave a count above zero.
TEST_F(Chips, ADestroyedChipLeavesNoListenerOnTheHub) {
    TestChip* chip = ChipAt(0, 0);
    chip->Flashing();
    chip->Flashing();
    chip->BoosterFlashing();
    ASSERT_GT(FlashingListeners(), 0);
    platform::Object::Destroy(platform::Handle<platform::Object>(chip->gameObject()));
    Step();
    EXPECT_EQ(FlashingListeners(), 0);
}

// The mover stays with the chip through the pool, while the controller belongs to the rule. A
// mover that held on to its first controller would report a reused chip to the previous session.
TEST_F(Chips, TheMoverIsMadeOnceAndReportsToThePlayingRulesController) {
    TestChip* chip = ChipAt(0, 0);
    game::ChipMover* mover = &chip->Mover();
    EXPECT_EQ(mover->Falling(), rule->Falling);
    chip->Kill();

    // The next session's rule has a controller of its own.
    rule->Falling = platform::MakeRef<chips_test::TestFalling>();
    TestChip* again = NewChip();
    ASSERT_EQ(again, chip) << "the pool hands the same chip out again";
    EXPECT_EQ(&again->Mover(), mover);
    EXPECT_EQ(again->Mover().Falling(), rule->Falling);
}

TEST_F(Chips, EveryRuleMadeFromAMatch3TemplateHasAControllerOfItsOwn) {
    // Shared with the template, one session's falling chips and queued cells would be the next's.
    auto* original = chips_test::GameObject::Create("Match3Rule")->AddComponent<chips_test::TestRule>().Get();
    pool->Items.push_back({chips_test::Handle<game::ALiveContent>(original), "Tests"});
    pool->RefreshContents();
    auto* first = pool->Emit<chips_test::TestRule>(original);
    auto* second = pool->Emit<chips_test::TestRule>(original);
    ASSERT_TRUE(first && second && first != second);
    for (chips_test::TestRule* copy : {first, second}) {
        ASSERT_TRUE(copy->Falling);
        EXPECT_NE(copy->Falling, original->Falling);
    }
    EXPECT_NE(first->Falling, second->Falling);
}

// Setting up a chip in mid-fall logs the error but is still carried out: the chip ends in the
// given slot.
TEST_F(Chips, SettingUpAFallingChipIsReported) {
    TestChip* chip = ChipAt(0, 3);
    chip->Mover().TryFall();
    ASSERT_TRUE(chip->Mover().IsFalling());
    platform::LogCapture log;
    chip->Setup(SlotAt(0, 3), {1, 1});
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "FALLING ON SETUP!"));
    EXPECT_EQ(chip->Slot(), SlotAt(0, 3));
}

TEST_F(Chips, KillingAFallingChipTakesItOutOfTheFallingSetAndOutOfItsSlot) {
    TestChip* chip = ChipAt(0, 3);
    chip->set_TargetedBy("rocket");
    chip->Mover().TryFall();
    ASSERT_TRUE(IsInFallingSet(chip));
    // Read after TryFall, which may change the chip's slot, and before Kill, which takes the chip
    // out of it.
    game::Slot* slot = chip->Slot();
    chip->Kill();
    EXPECT_FALSE(IsInFallingSet(chip));
    EXPECT_EQ(slot->Chip(), nullptr);
    EXPECT_FALSE(chip->Mover().IsFalling());
    EXPECT_TRUE(chip->Mover().CurrentTrajectory().empty());
    EXPECT_EQ(chip->State(), State::Unchecked);
    EXPECT_EQ(chip->TargetedBy(), "");
}

// The chips near, covered and matching are all at distance 1, so it is the cover and the gravity
// lock that hold the last two back. The chip at the centre has no direction to be pushed in;
// farAway is at distance 2 and beyond at about 4.24.
TEST_F(Chips, SmallWavePushesOnlyTheNearFreeChipsOffTheCentre) {
    TestChip* atCentre = ChipAt(2, 2);
    TestChip* near = ChipAt(3, 2);
    TestChip* farAway = ChipAt(4, 2);
    TestChip* covered = ChipAt(2, 3);
    CoverAt(2, 3);
    TestChip* matching = ChipAt(1, 2);
    SlotAt(1, 2)->LockGravity(game::LockReason::Matching, rule.Get());
    TestChip* beyond = ChipAt(5, 5);

    game::ShockWave::SmallWave({2.0f, 2.0f, 0.0f});
    // Three frames (0.06 s) catch the push under way; the ten that follow make 0.26 s, past the
    // end of the punch.
    Step(3);
    EXPECT_GT(near->Root()->localPosition().x, 0.0f) << "pushed away from the centre";
    EXPECT_FLOAT_EQ(near->Root()->localPosition().y, 0.0f);
    for (TestChip* still : {atCentre, farAway, covered, matching, beyond})
        EXPECT_EQ(still->Root()->localPosition(), Vector3::zero()) << still->Slot()->Coord().x << ","
                                                                 << still->Slot()->Coord().y;
    Step(10);
    EXPECT_EQ(near->Root()->localPosition(), Vector3::zero()) << "the punch springs back within 0.2 s";

    // A chip right at the radius gets no push either.
    game::ShockWave::Launch({2.0f, 2.0f, 0.0f}, 2.0f, 5.0f, 0.2f);
    // farAway is exactly 2 from the centre, so a distance equal to the radius counts as outside.
    // near was back at zero, and its new push shows that this wave did run.
    Step(3);
    EXPECT_EQ(farAway->Root()->localPosition(), Vector3::zero());
    EXPECT_GT(near->Root()->localPosition().x, 0.0f);
}

}  // namespace
