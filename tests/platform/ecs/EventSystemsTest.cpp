// Generated event systems: self events reach the entity's own listeners, any events the listeners
// of every listener entity, on the next run after the change.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs_test/generated/TestEventSystems.h"
#include "tests/platform/ecs/TestRoot.h"

using namespace ecstest;

namespace {

// Drives the generated event systems through a Root and checks who hears an event, in what order
// and on which run. A test changes a component with AddHit, ReplaceHit or ReplaceStep, and the
// listeners write to gHeard only once systems.Execute() runs. Both kinds of listener share this
// log, so SetUp empties it before each test. A test with two runs either clears it in between or
// expects the entries of both.
std::vector<std::string> gHeard;

struct HitListener : IHitListener {
    explicit HitListener(std::string n) : name(std::move(n)) {}
    void OnHit(TestEntity*, int32_t amount) override {
        gHeard.push_back(name + ":" + std::to_string(amount));
        // Edits the entity's listener list from inside the delivery that is calling this listener.
        if (removeSelfFrom) removeSelfFrom->RemoveHitListener(this);
    }
    std::string name;
    TestEntity* removeSelfFrom = nullptr;
};

struct StepListener : IAnyStepListener {
    explicit StepListener(std::string n) : name(std::move(n)) {}
    void OnAnyStep(TestEntity*, const std::string& id) override { gHeard.push_back(name + ":" + id); }
    std::string name;
};

struct EventSystemsTest : ::testing::Test {
    void SetUp() override { gHeard.clear(); }
    Root root;
    // Members are initialised in declaration order, so root must stay above ctx and systems, which
    // both take it.
    TestContext& ctx = root.context;
    TestEventSystems systems{&root};
};

TEST_F(EventSystemsTest, SelfEventsReachTheEntitysListenersOnTheNextRun) {
    TestEntity* e = ctx.CreateEntity();
    HitListener a("a"), b("b");
    e->AddHitListener(&a);
    e->AddHitListener(&b);
    // Adding a listener again makes a second entry, so a hears the hit twice.
    e->AddHitListener(&a);
    e->AddHit(3);
    EXPECT_TRUE(gHeard.empty()) << "nothing before the system runs";
    systems.Execute();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:3", "b:3", "a:3"}));

    gHeard.clear();
    // Takes out one entry, the first: a, b, a becomes b, a.
    e->RemoveHitListener(&a);
    e->ReplaceHit(3);  // the same value is still an event
    systems.Execute();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"b:3", "a:3"}));
}

TEST_F(EventSystemsTest, ASelfEventWithoutListenersIsDropped) {
    TestEntity* e = ctx.CreateEntity();
    e->AddHit(1);
    systems.Execute();
    // The run above has already used up the hit, so a listener added now finds nothing waiting.
    HitListener late("late");
    e->AddHitListener(&late);
    systems.Execute();
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(EventSystemsTest, AListenerRemovingItselfDoesNotStopTheDeliveryUnderWay) {
    TestEntity* e = ctx.CreateEntity();
    HitListener first("first"), second("second");
    first.removeSelfFrom = e;
    e->AddHitListener(&first);
    e->AddHitListener(&second);
    e->AddHit(1);
    systems.Execute();
    e->ReplaceHit(2);
    systems.Execute();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"first:1", "second:1", "second:2"}));
}

TEST_F(EventSystemsTest, AnyEventsReachEveryListenerEntityInGroupOrder) {
    ctx.ReplaceStep("none yet");
    systems.Execute();
    EXPECT_TRUE(gHeard.empty()) << "no entity carries listeners";

    TestEntity* x = ctx.CreateEntity();
    TestEntity* y = ctx.CreateEntity();
    StepListener a("a"), b("b"), c("c");
    // y gets its listener first and so enters the listener group before x, although x was created
    // first; that puts a ahead of b and c.
    y->AddAnyStepListener(&a);
    x->AddAnyStepListener(&b);
    x->AddAnyStepListener(&c);
    ctx.ReplaceStep("intro");
    systems.Execute();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:intro", "b:intro", "c:intro"}));
}

TEST_F(EventSystemsTest, EventsWhileDeactivatedAreNeverDelivered) {
    TestEntity* e = ctx.CreateEntity();
    HitListener a("a");
    e->AddHitListener(&a);
    systems.DeactivateReactiveSystems();
    e->AddHit(1);
    // Activating does not catch up: the hit added while the systems were off was not collected.
    systems.ActivateReactiveSystems();
    systems.Execute();
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(systems.executeSystemsCount(), 2);
}

}  // namespace
