// The merge hint: its timer, the pair or spawner it points to, the seeded draw of a spawner
// hint, and the board actions that clear it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeHint.h"
#include "platform/loop/Time.h"
#include "platform/render/Animator.h"
#include "tests/merge/tap/SpawnFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::MergeHint;
using game::Project;

// Drives the merge hint by hand in stepped time and checks what it points to and what clears it.
// Starting the hint sets the time at which it is due, and each Frame moves time on and then lets
// the hint check itself. The result is read from CurrentHint, which holds two items for a pair, or
// a spawner and an empty second place. Items made through Item or Spawner carry a small animator,
// so their hint states can be read back. The tests also count draws from the seeded random stream,
// since a search may use one only when it picks a spawner.
class HintBoard : public SpawnBoard {
protected:
    MergeHint& Hint() { return rule->Hint(); }

    // The item gets a state machine that knows the pair and the spawner hint states.
    template <class T>
    T* Animated(T* item) {
        // The controller gets its state and both parameters before the animator receives it. Both
        // are bools, so a test can read whether each hint animation is on.
        auto controller = platform::MakeRef<platform::AnimatorController>();
        controller->AddState("Idle");
        controller->AddParameter(MergeHint::HintAnimationKey, platform::AnimatorControllerParameterType::Bool);
        controller->AddParameter(std::string(game::ASpawner::HintTrigger),
                                 platform::AnimatorControllerParameterType::Bool);
        // The template keyword is needed because the type of item depends on T. Without it the <
        // would be parsed as a comparison.
        auto engine = item->gameObject()->template AddComponent<platform::Animator>();
        engine->set_runtimeAnimatorController(controller);
        item->NativeAnimator = item->gameObject()->template AddComponent<game::NativeContentAnimator>();
        item->NativeAnimator->animator = engine;
        return item;
    }
    AMergeContent* Item(std::string_view name, int x, int y, int grade = 1) {
        return Animated(ItemAt(name, x, y, grade));
    }
    TestSpawner* Spawner(int x, int y) { return Animated(SpawnerAt(x, y)); }
    // Works for items that went through Animated. Others were not given this animator by the
    // fixture.
    static bool State(AMergeContent* item, std::string_view key) {
        return item->NativeAnimator->Animator()->GetBool(std::string(key));
    }
    static bool PairState(AMergeContent* item) { return State(item, MergeHint::HintAnimationKey); }
    static bool SpawnerState(AMergeContent* item) { return State(item, game::ASpawner::HintTrigger); }

    // Accepts the two items in either order, as the order within a pair carries no meaning for
    // these tests.
    bool Shows(AMergeContent* a, AMergeContent* b) const {
        const auto& [key, value] = rule->Hint().CurrentHint;
        return (key.Get() == a && value.Get() == b) || (key.Get() == b && value.Get() == a);
    }
    // Looks at the first place alone, because a spawner hint leaves the second one empty.
    bool Shown() { return static_cast<bool>(Hint().CurrentHint.first); }
    // One frame of the level loop: time moves on, then the rule checks the hint.
    void Frame() {
        StepFixed(1);
        Hint().Update();
    }
    // Makes the hint due on the next frame.
    void DueNow() {
        // At game time 0 a zero delay would read as unscheduled.
        StepFixed(1);
        rule->HintDelay = 0.0f;
        // Must follow the change of the delay, since Start computes the due time from it. With
        // delay 0 the due time is now, and the next frame is past it.
        Hint().Start();
    }
    void ShowNow() {
        DueNow();
        Frame();
    }
    // Fills every empty slot with a plain block, which never merges.
    void FillBoard() {
        for (game::Slot* slot : Manager().GetAll())
            if (!slot->Block()) BlockAt(slot->X(), slot->Y());
    }
    // Counts the values the seeded generator produces while the action runs. The handler is kept
    // in a named delegate so that the same one can be removed again, which must happen before the
    // function returns because it refers to a local counter.
    int DrawsDuring(const std::function<void()>& action) {
        int draws = 0;
        platform::Delegate<void(double)> count = [&](double) { ++draws; };
        game::ConsequentRandom::ValueGenerated() += count;
        action();
        game::ConsequentRandom::ValueGenerated() -= count;
        return draws;
    }
};

TEST_F(HintBoard, ShowsAfterExactlyItsDelayOnTheNearestPair) {
    // The far pair is placed first and lies four columns and four rows apart, while the shells are
    // neighbours. Choosing by order of creation would therefore give the wrong pair.
    AMergeContent* farA = Item(game::samples::BerryName, 0, 0);
    AMergeContent* farB = Item(game::samples::BerryName, 4, 4);
    AMergeContent* nearA = Item(game::samples::ShellName, 2, 1);
    AMergeContent* nearB = Item(game::samples::ShellName, 2, 2);
    ASSERT_EQ(rule->HintDelay, 10.0f);

    const float startedAt = platform::Time::time();
    Hint().Start();
    EXPECT_FLOAT_EQ(Hint().ShowTime(), startedAt + 10.0f);
    float before = platform::Time::time();
    int draws = 0;
    // The limit ends the test with a failure instead of an endless loop if the hint never appears.
    for (int frame = 0; frame < 2000 && !Shown(); ++frame) {
        // Keeps the time before the latest frame. The two checks after the loop then enclose the
        // due time: the previous frame was before it and this one has reached it.
        before = platform::Time::time();
        draws += DrawsDuring([&] { Frame(); });
    }
    ASSERT_TRUE(Shown());
    EXPECT_LT(before, Hint().ShowTime()) << "not one frame early";
    EXPECT_GE(platform::Time::time(), Hint().ShowTime());
    EXPECT_TRUE(Shows(nearA, nearB));
    EXPECT_TRUE(PairState(nearA));
    EXPECT_TRUE(PairState(nearB));
    EXPECT_FALSE(PairState(farA));
    EXPECT_FALSE(PairState(farB));
    EXPECT_EQ(draws, 0) << "a pair hint takes nothing from the seeded stream";

    Hint().Clear();
    EXPECT_FALSE(Shown());
    // A show time of 0 means that nothing is scheduled.
    EXPECT_EQ(Hint().ShowTime(), 0.0f);
    EXPECT_FALSE(PairState(nearA));
    EXPECT_FALSE(PairState(nearB));
    // Unscheduled: time passing shows nothing.
    StepFixed(700);
    Hint().Update();
    EXPECT_FALSE(Shown());
}

TEST_F(HintBoard, BoardActionsClearTheHintAndRestartTheTimer) {
    struct Case {
        const char* name;
        std::function<void()> act;
        bool clears;
        bool reschedules;
    };
    AMergeContent* a = Item(game::samples::BerryName, 0, 0);
    AMergeContent* b = Item(game::samples::BerryName, 1, 0);
    // A single jam at its top grade has no partner, so the berries remain the one possible pair,
    // and removing the jam does not touch them.
    AMergeContent* other = Item(game::samples::JamName, 4, 4, game::samples::JamGrades);
    // The two flags are what the action must do to the shown hint and to the timer. Among the
    // spawns only a tap counts as the player's action, and a pipeline start restarts the timer but
    // leaves the hint visible. The cases run on one board in this order, so those that pass the
    // jam have to stay ahead of its removal.
    const std::vector<Case> cases = {
        {"drag start", [&] { Project::OnDragStart().Invoke(a); }, true, true},
        {"tap spawn", [&] { Project::ContentSpawned().Invoke(other, nullptr, game::SpawnSource::Tap, 1); },
         true, true},
        {"automatic drop", [&] { Project::ContentSpawned().Invoke(other, nullptr, game::SpawnSource::Auto, 1); },
         false, false},
        {"mutation", [&] { Project::ContentSpawned().Invoke(other, nullptr, game::SpawnSource::Mutation, 1); },
         false, false},
        {"removal", [&] { Live().Remove(other); }, true, true},
        {"tool use", [&] { Project::MergeToolUsed().Invoke(nullptr); }, true, true},
        {"pipeline start", [&] { Project::OnLevelPipelineStart().Invoke(nullptr); }, false, true},
    };
    for (const Case& c : cases) {
        ShowNow();
        ASSERT_TRUE(Shows(a, b)) << c.name;
        // Changed only after the hint is shown, so a restarted timer gives now plus 3, which
        // cannot be confused with the old due time.
        rule->HintDelay = 3.0f;
        StepFixed(5);
        // Read before the action, as the value that must survive when the timer is not restarted.
        const float shownAt = Hint().ShowTime();
        c.act();
        EXPECT_EQ(Shown(), !c.clears) << c.name;
        EXPECT_EQ(PairState(a), !c.clears) << c.name;
        EXPECT_EQ(PairState(b), !c.clears) << c.name;
        EXPECT_FLOAT_EQ(Hint().ShowTime(), c.reschedules ? platform::Time::time() + 3.0f : shownAt) << c.name;
        // Some cases leave the hint shown, and a shown hint is not searched again, so it is
        // cleared before the next case.
        Hint().Clear();
    }
}

TEST_F(HintBoard, RemovalsAndToolUseOutsideASessionLeaveTheHint) {
    AMergeContent* a = Item(game::samples::BerryName, 0, 0);
    AMergeContent* b = Item(game::samples::BerryName, 1, 0);
    AMergeContent* other = Item(game::samples::JamName, 4, 4, game::samples::JamGrades);
    ShowNow();
    ASSERT_TRUE(Shows(a, b));
    // The same two actions clear the hint in the test above; the missing session is what makes the
    // difference here.
    registry->SessionAssistant->set_CurrentSession(nullptr);
    Live().Remove(other);
    Project::MergeToolUsed().Invoke(nullptr);
    EXPECT_TRUE(Shows(a, b));
    EXPECT_TRUE(PairState(a));
}

TEST_F(HintBoard, WithoutPairsOneQualifyingSpawnerIsChosenWithOneSeededDraw) {
    // One berry and one shell make no pair, so the search has to fall back to the spawner.
    TestSpawner* spawner = Spawner(2, 2);
    Item(game::samples::BerryName, 0, 0);
    Item(game::samples::ShellName, 4, 4);
    ASSERT_FALSE(SpawnerState(spawner));
    game::ConsequentRandom::Init(7);
    // Called outside the counted action, so the count covers the search frame alone.
    DueNow();
    // The draw is made even though there is just one candidate.
    EXPECT_EQ(DrawsDuring([&] { Frame(); }), 1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Hint().CurrentHint.first.Get(), spawner);
    EXPECT_FALSE(Hint().CurrentHint.second);
    EXPECT_TRUE(spawner->IsAnimatingActivity());
    EXPECT_TRUE(SpawnerState(spawner));
    EXPECT_FALSE(PairState(spawner)) << "a spawner hint uses the activity animation";
    // A shown hint is not searched again.
    EXPECT_EQ(DrawsDuring([&] { Frame(); }), 0);

    // Clearing must also stop the activity animation of the spawner, not just forget the item.
    Hint().Clear();
    EXPECT_FALSE(spawner->IsAnimatingActivity());
    EXPECT_FALSE(SpawnerState(spawner));
    EXPECT_FALSE(Shown());
}

TEST_F(HintBoard, ASpawnerThatCannotSpawnNowIsNeverHintedAndTheSearchRepeats) {
    struct Case {
        const char* name;
        std::function<void(TestSpawner*)> block;
        std::function<void(TestSpawner*)> unblock;
    };
    // Each case pairs an obstacle with its removal. The energy condition is set on the rule and
    // not on the spawner, so it would carry over into the next case if it were not reset.
    const std::vector<Case> cases = {
        {"energy gate refuses",
         [this](TestSpawner*) { rule->SetSpawnAvailabilityCondition([](game::ASpawner*) { return false; }); },
         [this](TestSpawner*) { rule->SetSpawnAvailabilityCondition(nullptr); }},
        {"no drops left", [](TestSpawner* s) { s->RunData->DropsLeft = 0; },
         [](TestSpawner* s) { s->RunData->DropsLeft = 3; }},
        {"under a cover", [this](TestSpawner*) { CoverOver(2, 2, 1); },
         [this](TestSpawner*) { SlotAt(2, 2)->Cover->DestroyImmediately(game::HitReason::Merge); }},
        {"no empty slot", [this](TestSpawner*) { FillBoard(); },
         [this](TestSpawner*) { SlotAt(0, 0)->Block()->DestroyImmediately(game::HitReason::Merge); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSpawner* spawner = Spawner(2, 2);
        c.block(spawner);
        DueNow();
        // A search without a candidate takes no draw, however often it repeats, so waiting does
        // not shift the seeded stream.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(DrawsDuring([&] { Frame(); }), 0);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(SpawnerState(spawner));
        c.unblock(spawner);
        // A removal on the way restarts the timer, with no delay here: the hint is due either way.
        Frame();
        EXPECT_EQ(Hint().CurrentHint.first.Get(), spawner) << "searched again once the spawner can spawn";
        Hint().Clear();
        // Empties the whole board, including the spawner, because the next case creates its own at
        // the same place.
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Block()) slot->Block()->DestroyImmediately(game::HitReason::Merge);
    }
}

TEST_F(HintBoard, MovingAndHiddenItemsAreNeverPartOfAHint) {
    // Both moving berries are closer to the berry at 0,1 than the one at 4,4 is. If movement were
    // ignored, one of them would be chosen and the expected far pair would not appear.
    AMergeContent* movingA = Item(game::samples::BerryName, 0, 0);
    AMergeContent* movingB = Item(game::samples::BerryName, 1, 0);
    AMergeContent* hiddenA = Item(game::samples::ShellName, 2, 0);
    AMergeContent* hiddenB = Item(game::samples::ShellName, 2, 1);
    // Two layers hide one shell, which leaves the free shell beside it without a partner.
    CoverOver(2, 1, 2);
    AMergeContent* farA = Item(game::samples::BerryName, 0, 1);
    AMergeContent* farB = Item(game::samples::BerryName, 4, 4);
    movingA->Mover()->StartMove(game::MoveReason::Move);
    movingB->Mover()->StartMove(game::MoveReason::Drag);
    ShowNow();
    EXPECT_TRUE(Shows(farA, farB));
    EXPECT_FALSE(PairState(movingA));
    EXPECT_FALSE(PairState(hiddenA));
    EXPECT_FALSE(PairState(hiddenB));
    EXPECT_FALSE(Hint().CanBeMerged(hiddenB));
    // The question is asked per item: the free shell qualifies by itself, even though no partner
    // is available.
    EXPECT_TRUE(Hint().CanBeMerged(hiddenA));

    // With the far pair gone only the moving and hidden ones remain: nothing is shown.
    Hint().Clear();
    // Once this berry moves too, the one at 4,4 is the last that stands still, and one item makes
    // no pair.
    farA->Mover()->StartMove(game::MoveReason::Move);
    ShowNow();
    EXPECT_FALSE(Shown());
}

TEST_F(HintBoard, TopGradeItemsAreHintedOnlyWhenACrossMergeListsThem) {
    // A top grade shell has no next grade, so two equal ones do not merge unless the rule lists a
    // merge for them.
    const int top = game::samples::ShellGrades;
    AMergeContent* a = Item(game::samples::ShellName, 0, 0, top);
    AMergeContent* b = Item(game::samples::ShellName, 1, 0, top);
    EXPECT_FALSE(Hint().CanBeMerged(a));
    ShowNow();
    EXPECT_FALSE(Shown());

    auto* shell = pool->GetPrefab<AMergeContent>(game::samples::ShellName);
    auto* berry = pool->GetPrefab<AMergeContent>(game::samples::BerryName);
    // The entry holds prefabs, not the board items, and reads shell plus shell gives berry. The
    // check on the next line sees it at once, without a new session.
    rule->Merges.push_back({shell, shell, berry});
    EXPECT_TRUE(Hint().CanBeMerged(a));
    // Drops the schedule of the earlier search, so the second one starts anew with the added
    // merge.
    Hint().Clear();
    ShowNow();
    EXPECT_TRUE(Shows(a, b));
}

TEST_F(HintBoard, ATopGradeSpawnerNoCrossMergeListsIsNeverHinted) {
    TestSpawner* spawner = Spawner(2, 2);
    // Raises the spawner to its last grade and calls the change hook by hand, as the test does not
    // go through a merge.
    spawner->set_Layer(spawner->GetLayerCount());
    spawner->OnChangeLayer(spawner->GetLayerCount());
    // Set after the change of grade and confirmed below, so that a lack of drops cannot be the
    // reason for the missing hint.
    spawner->RunData->DropsLeft = 5;
    ASSERT_TRUE(spawner->HasDrops());
    DueNow();
    EXPECT_EQ(DrawsDuring([&] { Frame(); }), 0);
    EXPECT_FALSE(Shown());
}

// The rule's own pipeline stage, reachable from a test.
class PipelineRule : public game::MergeDragRule {
public:
    using MergeDragRule::OnKill;
    using MergeDragRule::PreSessionModes;
};

TEST_F(HintBoard, TheRulesPreStageChecksTheHintThenWaitsAndItsKillEndsTheHint) {
    Item(game::samples::BerryName, 0, 0);
    Item(game::samples::BerryName, 1, 0);
    auto own = platform::GameObject::Create("PipelineRule")->AddComponent<PipelineRule>();
    // Defaults of a newly created rule, checked before the test overrides the delay.
    EXPECT_EQ(own->HintDelay, 10.0f);
    EXPECT_EQ(own->DefaultFieldSize, (platform::Vector2Int{12, 9}));
    own->Initialize();
    own->HintDelay = 0.0f;
    // Moves the time off 0, but it sets the delay and starts the hint of the fixture's rule. The
    // separate rule made here needs its own delay and its own Start.
    DueNow();
    own->Hint().Start();
    platform::Routine stage = own->PreSessionModes(game::PlayingMode::Wait);
    // The first MoveNext runs the stage up to its first yield, so everything before that has
    // happened when it returns.
    ASSERT_TRUE(stage.MoveNext());
    // The stage hands back the mode it was called with, here Wait.
    const auto* mode = stage.Current().As<game::PlayingMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, game::PlayingMode::Wait);
    EXPECT_TRUE(own->Hint().CurrentHint.first) << "the check runs before the stage yields";

    // Ends the hint while it is shown, so the check below sees it being cleared and not merely
    // absent.
    own->OnKill();
    EXPECT_FALSE(own->Hint().CurrentHint.first);
    // In a live rule a drag start restarts the timer, so a due time of 0 afterwards proves that
    // the killed rule no longer reacts.
    Project::OnDragStart().Invoke(nullptr);
    EXPECT_EQ(own->Hint().ShowTime(), 0.0f) << "no longer listening";
}

}  // namespace
}  // namespace merge_test
