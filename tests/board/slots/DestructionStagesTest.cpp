/*
 * Checks how contents of one class die together in three stages: a content whose stage is over
 * waits until those that entered before it are done too. The first tests feed plain timed routines
 * to DestroyRoutine and read the lists kept for the class: the started order, the waiting contents
 * and the prepared order. The last two send real chips through Hit and read the events on the hub.
 * StepFixed moves the routines on, so the step counts in a test decide which stage is running at
 * each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlotsFixture.h"

namespace {

using game::ALiveContent;
using game::ContentList;
using game::DestroysExecutionOrder;
using slots_test::GameObject;

// Two classes without members: what counts is that they differ, since waiting goes by class.
class Alpha : public ALiveContent {};
class Beta : public ALiveContent {};

// A handle whose object is gone is written as "<dead>" instead of being dereferenced, so a list
// that still holds a destroyed content fails the comparison with a readable name.
std::vector<std::string> Names(const ContentList& list) {
    std::vector<std::string> names;
    for (const auto& h : list) names.push_back(h ? h->name() : "<dead>");
    return names;
}

// Yields once per fixed step: WaitSteps(3) holds its stage for three steps, WaitSteps(0) ends
// without waiting.
platform::Routine WaitSteps(int steps) {
    for (int i = 0; i < steps; ++i) co_yield game::AObject::WaitFixedFrame();
}

class DestructionStages : public slots_test::BoardScene {
protected:
    template <class T>
    T* Content(const char* name) {
        return GameObject::Create(name)->AddComponent<T>().Get();
    }
    // Stage routines lasting the given numbers of fixed steps; the end appends to `ended`.
    void Run(ALiveContent* content, int first, int second, int third) {
        // The three stage routines are handed over up front and the callback runs at the end of
        // the sequence, so a content killed on the way does not get into `ended`.
        content->StartCoroutine(DestroysExecutionOrder::DestroyRoutine(
            content, WaitSteps(first), WaitSteps(second), WaitSteps(third),
            [this, content] { ended.push_back(content->name()); }));
    }
    std::vector<std::string> ended;
};

TEST_F(DestructionStages, LaterContentsWaitAndAreReleasedFromTheLastBackToTheFirst) {
    auto* a = Content<Alpha>("A");
    auto* b = Content<Alpha>("B");
    auto* c = Content<Alpha>("C");
    Run(a, 3, 1, 1);
    Run(b, 2, 1, 1);
    Run(c, 1, 1, 1);
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetStartedOrder(a)), (std::vector<std::string>{"A", "B", "C"}));

    StepFixed(2);  // C's and B's first stages are over; both wait for A
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetStartedDelays(a)), (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(DestroysExecutionOrder::GetPreparedOrder(a)->empty());

    StepFixed(1);  // A ends: B, then C are completed, and their second stages start C, B, A
    EXPECT_TRUE(DestroysExecutionOrder::GetStartedOrder(a)->empty());
    EXPECT_TRUE(DestroysExecutionOrder::GetStartedDelays(a)->empty());
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetPreparedOrder(a)), (std::vector<std::string>{"C", "B", "A"}));

    StepFixed(4);
    EXPECT_EQ(ended, (std::vector<std::string>{"C", "B", "A"}));
    for (ALiveContent* content : {a, b, c}) EXPECT_EQ(content->CurrentDestroyStage, nullptr);
}

TEST_F(DestructionStages, ASingleContentAndContentsOfOtherClassesNeverWait) {
    auto* slow = Content<Alpha>("Slow");
    auto* fast = Content<Beta>("Fast");
    Run(slow, 5, 1, 1);
    Run(fast, 1, 1, 1);
    EXPECT_EQ(DestroysExecutionOrder::TypeName(slow), "Alpha");
    EXPECT_EQ(DestroysExecutionOrder::TypeName(fast), "Beta");
    // Fast needs 1 + 1 + 1 = 3 steps and is done here, although Slow entered earlier and is still
    // in its first stage of 5. Slow ends at 5 + 1 + 1 = 7 steps, which is 3 + 4.
    StepFixed(3);
    EXPECT_EQ(ended, (std::vector<std::string>{"Fast"}));
    StepFixed(4);
    EXPECT_EQ(ended, (std::vector<std::string>{"Fast", "Slow"}));
}

TEST_F(DestructionStages, KillingTheFirstReleasesTheWaitingOneAtOnce) {
    auto* first = Content<Alpha>("First");
    auto* second = Content<Alpha>("Second");
    Run(first, 10, 1, 1);
    Run(second, 1, 1, 1);
    StepFixed(1);
    ASSERT_EQ(Names(*DestroysExecutionOrder::GetStartedDelays(first)), (std::vector<std::string>{"Second"}));

    // No step runs between Kill and the check of the prepared order: the wait of Second is
    // completed inside the Kill call.
    first->Kill();
    EXPECT_EQ(first->CurrentDestroyStage, nullptr);
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetPreparedOrder(second)), (std::vector<std::string>{"Second"}));
    StepFixed(3);
    EXPECT_EQ(ended, (std::vector<std::string>{"Second"}));  // no callback for the killed one
}

// First is still in its first stage of 10 steps, so Third has to go on waiting when Second, which
// entered between them, is gone. Nobody may reach the prepared order.
TEST_F(DestructionStages, KillingAWaitingContentLeavesBothListsAndReleasesNobody) {
    auto* first = Content<Alpha>("First");
    auto* second = Content<Alpha>("Second");
    auto* third = Content<Alpha>("Third");
    Run(first, 10, 1, 1);
    Run(second, 1, 1, 1);
    Run(third, 1, 1, 1);
    StepFixed(1);
    second->Kill();
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetStartedOrder(first)),
              (std::vector<std::string>{"First", "Third"}));
    EXPECT_EQ(Names(*DestroysExecutionOrder::GetStartedDelays(first)), (std::vector<std::string>{"Third"}));
    EXPECT_TRUE(DestroysExecutionOrder::GetPreparedOrder(first)->empty());
}

TEST_F(DestructionStages, ClearGivesNewListsWhileBuiltStagesKeepTheirs) {
    auto* a = Content<Alpha>("A");
    Run(a, 2, 1, 1);
    auto old = DestroysExecutionOrder::GetStartedOrder(a);
    DestroysExecutionOrder::Clear();
    EXPECT_TRUE(DestroysExecutionOrder::GetStartedOrder(a)->empty());
    EXPECT_NE(DestroysExecutionOrder::GetStartedOrder(a), old);
    // A's sequence takes 2 + 1 + 1 = 4 steps, so five let it finish, although its lists are no
    // longer the ones GetStartedOrder returns.
    StepFixed(5);
    EXPECT_EQ(ended, (std::vector<std::string>{"A"}));
}

// A chip's death through the three stages, announced on the hub: the prepare events come in
// entry order; the deaths of chips waiting behind a slower one come from the last back.
TEST_F(DestructionStages, ChipsDieThroughTheStagesWithTheHubEvents) {
    StartSession(true);
    MakeGrid(3, 1);
    auto* a = ChipAt(0, 0, "A");
    auto* b = ChipAt(1, 0, "B");
    auto* c = ChipAt(2, 0, "C");
    // Only the destroying stage differs. C and B are through after 1 and 2 steps but wait for A's
    // 3, which gives the order of deaths C, B, A.
    a->timing.destroyingSteps = 3;
    b->timing.destroyingSteps = 2;
    c->timing.destroyingSteps = 1;
    slots_test::HubRecorder hub;
    for (auto* chip : {a, b, c}) chip->Hit(game::HitReason::Matching, false, false);

    EXPECT_TRUE(a->IsDestroying());
    EXPECT_EQ(Live().DestroyingsList.size(), 3u);
    EXPECT_EQ(a->transform()->parent(), folder->transform());
    EXPECT_TRUE(hub.events.empty());

    StepFixed(1);  // start stage done; prepare stage announces
    EXPECT_EQ(hub.events, (std::vector<std::string>{"prepare:A", "prepare:B", "prepare:C"}));
    hub.events.clear();

    StepFixed(20);
    EXPECT_EQ(hub.events, (std::vector<std::string>{"destroyed:C", "some", "destroyed:B", "some",
                                                    "destroyed:A", "some"}));
    EXPECT_EQ(hub.removedCount, 3);
    // The chips end as free, inactive pool copies with their state set back, not as destroyed
    // objects, so their pointers can still be read here.
    for (auto* chip : {a, b, c}) {
        EXPECT_TRUE(chip->FreeInPool);
        EXPECT_FALSE(chip->gameObject()->activeSelf());
        EXPECT_EQ(chip->State(), game::ASlotContent::ContentState::Unchecked);
    }
    EXPECT_TRUE(Live().DestroyingsList.empty());
    EXPECT_EQ(SlotAt(0, 0)->Chip(), nullptr);
    // Each emptied cell was queued for refilling.
    EXPECT_EQ(rule->Falling->SlotsToFill.size(), 3u);
}

TEST_F(DestructionStages, KillDuringTheSequenceStopsItAndForceCompletesTheStage) {
    StartSession(true);
    MakeGrid(2, 1);
    auto* a = ChipAt(0, 0, "A");
    auto* b = ChipAt(1, 0, "B");
    a->timing.destroyingSteps = 10;
    slots_test::HubRecorder hub;
    a->Hit(game::HitReason::Matching, false, false);
    b->Hit(game::HitReason::Matching, false, false);
    StepFixed(6);  // both in the destroying stage; B waits for A
    ASSERT_NE(a->CurrentDestroyStage, nullptr);
    const auto& waiting = *DestroysExecutionOrder::GetDestroyingDelays(a);
    ASSERT_EQ(waiting.size(), 1u);
    ASSERT_EQ(waiting.front().Get(), b);

    // Drops the prepare events, so that the next comparison sees just what Kill sends.
    hub.events.clear();
    a->Kill();
    EXPECT_EQ(a->CurrentDestroyStage, nullptr);
    // B is released before A is reported, and both deaths are announced within the Kill call, with
    // no step run.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"destroyed:B", "some", "destroyed:A", "some"}));
    // A's destroying stage was set to 10 steps, so 15 more would bring a routine left running to
    // its end and add a fifth event.
    StepFixed(15);
    EXPECT_EQ(hub.events.size(), 4u);  // nothing ran on for the killed chip
}

}  // namespace
