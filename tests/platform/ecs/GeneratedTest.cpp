// The generated family over a table with every kind of component.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs_test/generated/TestContext.h"
#include "platform/base/Exception.h"

using namespace ecstest;

namespace {

// Checks the generated context, entity, matcher and lookup code directly, with no systems running.
// Each test gets a fresh TestContext, so counts start at zero and no unique entity is left from
// another test. Unique components are reached through the context, which creates, reuses or
// destroys the entity that carries them, while ordinary components and listener lists are reached
// through the entity. Misuse is expected to show as an exception, and state is checked after some
// of these failures too.
struct GeneratedTest : ::testing::Test {
    TestContext ctx;
};

TEST_F(GeneratedTest, LookupFollowsTheOrdinalOrderOfFullNames) {
    EXPECT_EQ(TestComponentsLookup::TotalComponents, 11);
    // The sort key is the full name, not the short one: Data.Events.HitComponent comes before the
    // Position component because "Events" sorts before "Position", although Hit and Step are shown
    // here without their prefix.
    EXPECT_EQ(TestComponentsLookup::componentNames(),
              (std::vector<std::string>{"AnyStepListener", "Collection", "Hit", "Step", "Position", "Tag", "HitListener",
                                        "Name", "Paused", "Score", "Timer"}));
    const auto& types = TestComponentsLookup::componentTypes();
    ASSERT_EQ(types.size(), 11u);
    EXPECT_EQ(types[TestComponentsLookup::Hit].fullName, "Data.Events.HitComponent");
    EXPECT_EQ(types[TestComponentsLookup::Hit].name, "HitComponent");
    EXPECT_EQ(ctx.contextInfo().name, "Test");
    EXPECT_EQ(ctx.totalComponents(), 11);
}

TEST_F(GeneratedTest, HandWrittenComponentsGetTheirFieldsWrittenThroughSetters) {
    TestEntity* e = ctx.CreateEntity();
    e->AddTimer(0, 5);
    EXPECT_TRUE(e->timer()->IsDone());
    EXPECT_EQ(e->timer()->Value(), 5);
    // One write after AddTimer shows that the value went through the setter, which does the
    // counting.
    EXPECT_EQ(e->timer()->writes, 1);
    e->ReplaceTimer(3, 7);
    EXPECT_FALSE(e->timer()->IsDone());
    EXPECT_EQ(e->timer()->Value(), 7);
}

TEST_F(GeneratedTest, MatcherPropertiesAreBuiltOnceAndShared) {
    // Compares addresses, so a matcher built anew on each call would fail even if it were equal.
    EXPECT_EQ(&TestMatcher::Score(), &TestMatcher::Score());
    EXPECT_EQ(TestMatcher::Score().allOfIndices(), std::vector<int>{TestComponentsLookup::Score});
    EXPECT_EQ(TestMatcher::Score().componentNames(), &TestComponentsLookup::componentNames());
}

TEST_F(GeneratedTest, SettingAUniqueComponentTwiceNamesContextAndFullType) {
    ctx.SetStep("one");
    // A try block rather than EXPECT_THROW, because the text of the message is checked as well.
    try {
        ctx.SetStep("two");
        FAIL() << "no misuse error";
    } catch (const platform::MisuseError& e) {
        EXPECT_EQ(e.Message(),
                  "Could not set Step!\n"
                  "Test already has an entity with Data.Events.StepComponent!\n"
                  "You should check if the context already has a stepEntity before setting it or use "
                  "context.ReplaceStep().");
    }
    // The refused second set must leave the first value in place.
    EXPECT_EQ(ctx.step()->id, "one");
}

TEST_F(GeneratedTest, ContextReplaceCreatesAndRemoveDestroysTheUniqueEntity) {
    EXPECT_FALSE(ctx.hasScore());
    EXPECT_EQ(ctx.scoreEntity(), nullptr);
    // With no entity, hasScore() and scoreEntity() answer false and null, but reading the
    // component itself throws. Ask hasScore() first.
    EXPECT_THROW(ctx.score(), platform::NullReferenceError);
    ctx.ReplaceScore(5);
    ASSERT_TRUE(ctx.hasScore());
    TestEntity* e = ctx.scoreEntity();
    EXPECT_EQ(ctx.score()->value, 5);
    ctx.ReplaceScore(6);
    // The second replace keeps the entity and changes only its value, so pointers to it stay good.
    EXPECT_EQ(ctx.scoreEntity(), e);
    EXPECT_EQ(e->score()->value, 6);

    // RemoveScore destroys the whole entity and not just the Score component, so whatever else was
    // put on it, here a Name, goes too.
    e->AddName("rides along");
    ctx.RemoveScore();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(ctx.count(), 0);
    EXPECT_THROW(ctx.RemoveScore(), platform::NullReferenceError);

    TestEntity* set = ctx.SetScore(1);
    EXPECT_EQ(set, ctx.scoreEntity());
    // AddScore on an entity does not check for uniqueness. The second Score goes in unnoticed, and
    // only the next lookup through the context throws.
    ctx.CreateEntity()->AddScore(2);
    EXPECT_THROW(ctx.scoreEntity(), platform::MisuseError) << "two entities in a unique group";
}

TEST_F(GeneratedTest, UniqueFlagLivesOnAnEntityOfItsOwn) {
    EXPECT_FALSE(ctx.isPaused());
    // Clearing a flag that is not set must not create an entity.
    ctx.set_isPaused(false);
    EXPECT_EQ(ctx.count(), 0);
    ctx.set_isPaused(true);
    TestEntity* e = ctx.pausedEntity();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isPaused());
    // Setting it again must find the existing entity, so the count stays at 1.
    ctx.set_isPaused(true);
    EXPECT_EQ(ctx.count(), 1);
    ctx.set_isPaused(false);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(ctx.pausedEntity(), nullptr);
}

struct Listener : IHitListener {
    void OnHit(TestEntity*, int32_t amount) override { calls.push_back(amount); }
    std::vector<int32_t> calls;
};

// Keeps order and repeats, so a test can tell which of two equal entries was removed.
std::vector<const IHitListener*> Addresses(const std::vector<platform::ecs::ListenerRef<IHitListener>>& refs) {
    std::vector<const IHitListener*> out;
    for (const auto& ref : refs) out.push_back(ref.Address());
    return out;
}

TEST_F(GeneratedTest, ListenerListsGrowAndShrinkByOneEntry) {
    TestEntity* e = ctx.CreateEntity();
    Listener a, b;
    e->AddHitListener(&a);
    ASSERT_TRUE(e->hasHitListener());
    EXPECT_EQ(Addresses(e->hitListener()->value), std::vector<const IHitListener*>{&a});
    e->AddHitListener(&b);
    e->AddHitListener(&a);
    EXPECT_EQ(Addresses(e->hitListener()->value), (std::vector<const IHitListener*>{&a, &b, &a}));
    e->RemoveHitListener(&a);
    EXPECT_EQ(Addresses(e->hitListener()->value), (std::vector<const IHitListener*>{&b, &a}));
    e->RemoveHitListener(&b);
    // Passing false keeps the component once its list is empty. By default, as with b below,
    // removing the last listener removes the component.
    e->RemoveHitListener(&a, false);
    EXPECT_TRUE(e->hasHitListener()) << "kept, empty, when asked to";
    EXPECT_TRUE(e->hitListener()->value.empty());
    e->AddHitListener(&b);
    e->RemoveHitListener(&b);
    EXPECT_FALSE(e->hasHitListener());
    // The component went with its last listener, so there is no list left to remove from.
    EXPECT_THROW(e->RemoveHitListener(&b), platform::MisuseError);
}

TEST_F(GeneratedTest, AnyListenerInterfaceTakesTheEventsFields) {
    struct AnyStep : IAnyStepListener {
        void OnAnyStep(TestEntity* entity, const std::string& id) override { seen = std::to_string(entity->creationIndex()) + id; }
        std::string seen;
    } listener;
    TestEntity* e = ctx.CreateEntity();
    e->AddAnyStepListener(&listener);
    // Calls the listener straight through its stored reference, to check the signature without an
    // event system.
    e->anyStepListener()->value[0].Get()->OnAnyStep(e, "x");
    EXPECT_EQ(listener.seen, std::to_string(e->creationIndex()) + "x");
}

}  // namespace
