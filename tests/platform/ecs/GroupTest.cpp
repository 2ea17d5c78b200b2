// Groups, matchers, collectors and entity indexes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs_test/generated/TestContext.h"
#include "platform/base/Exception.h"
#include "platform/ecs/EntityIndex.h"
#include "testkit/AllocationCounter.h"

using namespace ecstest;
using platform::ecs::IComponent;
using platform::ecs::Matcher;

namespace {

// Checks how entity changes travel from a context into its groups, and from there to collectors
// and indexes. Adding, replacing or removing a component updates the groups first and then raises
// their events. Collectors and indexes subscribe to those events and retain the entities they
// hold, which is why many tests read retain counts. Enumeration order and handler order are part
// of what is promised, so expected lists are compared element by element. These indices name the
// components in matchers built by hand.
constexpr int kPosition = TestComponentsLookup::Position;
constexpr int kName = TestComponentsLookup::Name;
constexpr int kTag = TestComponentsLookup::Tag;

struct GroupTest : ::testing::Test {
    TestContext ctx;

    // Collects by walking the group, so a comparison with its result also checks the enumeration
    // order.
    std::vector<TestEntity*> Members(platform::ecs::Group<TestEntity>* g) {
        std::vector<TestEntity*> r;
        for (TestEntity* e : *g) r.push_back(e);
        return r;
    }
};

TEST_F(GroupTest, EnumerationFollowsDotNetSetOrderAfterRemovals) {
    std::vector<TestEntity*> e;
    for (int i = 0; i < 7; ++i) e.push_back(ctx.CreateEntity());
    // The group exists before the first name is added, so it fills one event at a time and its
    // slots follow the order of the calls below.
    auto* g = ctx.GetGroup(TestMatcher::Name());
    for (int i = 0; i < 5; ++i) e[i]->AddName("n");
    e[1]->RemoveName();
    e[3]->RemoveName();
    // The latest freed slot is filled first: e5 takes e3's place, e6 takes e1's.
    e[5]->AddName("n");
    e[6]->AddName("n");
    EXPECT_EQ(Members(g), (std::vector<TestEntity*>{e[0], e[6], e[2], e[5], e[4]}));
    std::vector<TestEntity*> copy;
    // The copy must come out in the same order as the walk.
    g->GetEntities(copy);
    EXPECT_EQ(copy, Members(g));
    EXPECT_EQ(g->count(), 5);
}

TEST_F(GroupTest, ANewGroupTakesInTheContextsEntitiesInItsOrder) {
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    TestEntity* c = ctx.CreateEntity();
    for (TestEntity* x : {a, b, c}) x->AddPosition(0, 0);
    b->Destroy();
    TestEntity* d = ctx.CreateEntity();  // reuses b and its slot in the context's set
    d->AddPosition(1, 1);
    // The new entity is the same object as the destroyed one. A raw pointer kept past Destroy()
    // may therefore come to mean another entity.
    EXPECT_EQ(d, b);
    // The group is first asked for here and fills from the context's set, where d sits in b's old
    // slot between a and c. By creation order d would come last.
    EXPECT_EQ(Members(ctx.GetGroup(TestMatcher::Position())), (std::vector<TestEntity*>{a, d, c}));
}

TEST_F(GroupTest, EqualMatchersShareOneGroup) {
    // Neither order nor repeats count: {Name, Position} and {Position, Name, Name} give the same
    // group.
    EXPECT_EQ(ctx.GetGroup(Matcher::AllOf({kName, kPosition})), ctx.GetGroup(Matcher::AllOf({kPosition, kName, kName})));
    EXPECT_EQ(ctx.GetGroup(TestMatcher::Name()), ctx.GetGroup(Matcher::AllOf({kName})));
    EXPECT_NE(ctx.GetGroup(Matcher::AllOf({kName}).NoneOf({kTag})), ctx.GetGroup(Matcher::AllOf({kName, kTag})));
    // AllOf and AnyOf over a single index match the same entities, yet they are different matchers
    // and get separate groups.
    EXPECT_NE(ctx.GetGroup(Matcher::AllOf({kName})), ctx.GetGroup(Matcher::AnyOf({kName})));
}

TEST_F(GroupTest, MatchersCombineAllAnyAndNoneOf) {
    struct Case {
        bool position, name, tag;
        bool expected;
    };
    // Needs Position, at least one of Name and Tag, and no Score.
    const Matcher m = Matcher::AllOf({kPosition}).WithAnyOf({kName, kTag}).NoneOf({TestComponentsLookup::Score});
    const Case cases[] = {
        {true, true, false, true}, {true, false, true, true}, {true, false, false, false}, {false, true, true, false},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, with the group requested after the entity is set up, so
        // the check covers the group's first fill and not its updates.
        TestContext context;
        TestEntity* e = context.CreateEntity();
        if (c.position) e->AddPosition(0, 0);
        if (c.name) e->AddName("n");
        e->set_isTag(c.tag);
        EXPECT_EQ(m.Matches(*e), c.expected) << c.position << c.name << c.tag;
        EXPECT_EQ(context.GetGroup(m)->ContainsEntity(e), c.expected);
    }
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(0, 0);
    e->AddName("n");
    auto* g = ctx.GetGroup(m);
    EXPECT_EQ(g->count(), 1);
    // The entity has no Score yet, so this replace adds one.
    e->ReplaceScore(1);
    EXPECT_EQ(g->count(), 0) << "a none-of component arriving takes the entity out";
}

TEST_F(GroupTest, MatcherTextUsesTheComponentNames) {
    EXPECT_EQ(TestMatcher::Name().ToString(), "AllOf(Name)");
    EXPECT_EQ(TestMatcher::AllOf({TestMatcher::Position(), TestMatcher::Name()}).NoneOf({kTag}).ToString(),
              "AllOf(Position, Name).NoneOf(Tag)");
    // A matcher built from bare indices has no names to print, so it shows the numbers, sorted.
    EXPECT_EQ(Matcher::AnyOf({2, 1}).ToString(), "AnyOf(1, 2)");
    // Matchers can be combined only if each holds a single index; this one holds two.
    EXPECT_THROW(Matcher::AllOf({Matcher::AllOf({1, 2})}), platform::MisuseError);
}

TEST_F(GroupTest, GroupEventsComeAfterEveryGroupIsUpdated) {
    auto* withName = ctx.GetGroup(TestMatcher::Name());
    auto* withoutName = ctx.GetGroup(Matcher::AllOf({kPosition}).NoneOf({kName}));
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(0, 0);
    ASSERT_TRUE(withoutName->ContainsEntity(e));
    bool otherUpdated = false;
    // The handler runs inside AddName. By then the other group must already have dropped the
    // entity, or the handler would see it in two groups that exclude each other.
    withName->OnEntityAdded += [&](auto*, TestEntity* x, int, IComponent*) { otherUpdated = !withoutName->ContainsEntity(x); };
    e->AddName("n");
    EXPECT_TRUE(otherUpdated);
}

TEST_F(GroupTest, SingleEntity) {
    auto* g = ctx.GetGroup(TestMatcher::Name());
    // An empty group gives null, one member gives that entity, and two members throw.
    EXPECT_EQ(g->GetSingleEntity(), nullptr);
    TestEntity* a = ctx.CreateEntity();
    a->AddName("a");
    EXPECT_EQ(g->GetSingleEntity(), a);
    ctx.CreateEntity()->AddName("b");
    EXPECT_THROW(g->GetSingleEntity(), platform::MisuseError);
}

TEST_F(GroupTest, ChangingMembershipWhileEnumeratingThrows) {
    for (int i = 0; i < 3; ++i) ctx.CreateEntity()->AddName("n");
    auto* g = ctx.GetGroup(TestMatcher::Name());
    EXPECT_THROW(
        {
            for (TestEntity* e : *g) e->RemoveName();
        },
        platform::InvalidOperationError);
    // Changing a member's components without leaving the group is fine.
    for (TestEntity* e : *g) e->ReplaceName("m");
}

TEST_F(GroupTest, CollectorsGatherByEventKindAndRetainUntilCleared) {
    struct Case {
        platform::ecs::GroupEvent event;
        int afterAdd, afterRemove;
    };
    // A collector records that an event happened, not the present state. Added therefore still
    // holds the entity after the name is gone (1, 1), and Removed has nothing until then (0, 1).
    // With AddedOrRemoved both events hit the same entity, which is held once.
    const Case cases[] = {{platform::ecs::GroupEvent::Added, 1, 1},
                          {platform::ecs::GroupEvent::Removed, 0, 1},
                          {platform::ecs::GroupEvent::AddedOrRemoved, 1, 1}};
    for (const Case& c : cases) {
        TestContext context;
        auto collector = context.CreateCollector({platform::ecs::TriggerOnEvent{TestMatcher::Name(), c.event}});
        TestEntity* e = context.CreateEntity();
        e->AddName("n");
        EXPECT_EQ(collector->count(), c.afterAdd);
        e->RemoveName();
        EXPECT_EQ(collector->count(), c.afterRemove);
        e->Destroy();
        // Destroy() alone does not make the entity reusable. While the collector retains it the
        // context lists it as retained, and clearing the collector moves it to the reusable ones.
        EXPECT_EQ(context.retainedEntitiesCount(), 1) << "held by the collector";
        collector->ClearCollectedEntities();
        EXPECT_EQ(context.retainedEntitiesCount(), 0);
        EXPECT_EQ(context.reusableEntitiesCount(), 1);
    }
}

TEST_F(GroupTest, ADeactivatedCollectorForgetsAndIgnoresUntilActivated) {
    auto collector = ctx.CreateCollector(TestMatcher::Name());
    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    collector->Deactivate();
    EXPECT_EQ(collector->count(), 0);
    EXPECT_EQ(e->retainCount(), 2);  // context and group
    // Missed for good: the later Activate() does not bring this change back.
    e->ReplaceName("b");
    EXPECT_EQ(collector->count(), 0);
    collector->Activate();
    collector->Activate();  // no second subscription
    // A replace raises the group's added event as well, so the entity is collected without
    // entering or leaving the group.
    e->ReplaceName("c");
    EXPECT_EQ(collector->count(), 1);
    EXPECT_EQ(ctx.GetGroup(TestMatcher::Name())->OnEntityAdded.Count(), 1);
}

TEST_F(GroupTest, ACollectorKeepsItsPlaceAmongTheGroupsHandlers) {
    auto* g = ctx.GetGroup(TestMatcher::Name());
    std::vector<std::string> log;
    // Declared ahead of the handlers, which capture it by reference. It must be assigned before
    // the first event, because they read through it.
    std::shared_ptr<platform::ecs::Collector<TestEntity>> collector;
    // Kept in a variable because the same handler is later passed to -= and added again.
    platform::ecs::Group<TestEntity>::GroupChanged::Handler before = [&](auto*, TestEntity*, int, IComponent*) {
        log.push_back("before:" + std::to_string(collector->count()));
    };
    g->OnEntityAdded += before;
    // Creating the collector subscribes it at once, between the two handlers. The first one
    // therefore still counts 0 and the last one counts 1.
    collector = ctx.CreateCollector(TestMatcher::Name());
    g->OnEntityAdded += [&](auto*, TestEntity*, int, IComponent*) {
        log.push_back("after:" + std::to_string(collector->count()));
    };
    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    EXPECT_EQ(log, (std::vector<std::string>{"before:0", "after:1"}));
    EXPECT_EQ(g->OnEntityAdded.Count(), 3);

    // Taking a handler off leaves the collector; taking the collector off leaves the handlers.
    g->OnEntityAdded -= before;
    collector->ClearCollectedEntities();
    log.clear();
    e->ReplaceName("b");
    EXPECT_EQ(log, (std::vector<std::string>{"after:1"}));
    collector->Deactivate();
    log.clear();
    e->ReplaceName("c");
    EXPECT_EQ(log, (std::vector<std::string>{"after:0"}));
    EXPECT_EQ(g->OnEntityAdded.Count(), 1);
    // Reactivated, it joins the end of the list.
    collector->Activate();
    // The order is now after, collector, before, so the last handler is the one that sees the
    // entity collected.
    g->OnEntityAdded += before;
    log.clear();
    e->ReplaceName("d");
    EXPECT_EQ(log, (std::vector<std::string>{"after:0", "before:1"}));
}

TEST_F(GroupTest, ACollectorMayOutliveItsContext) {
    std::shared_ptr<platform::ecs::Collector<TestEntity>> collector;
    {
        TestContext context;
        collector = context.CreateCollector(TestMatcher::Name());
        // Leaves the collector holding an entity at the moment the context is destroyed.
        context.CreateEntity()->AddName("n");
    }
    collector.reset();  // must neither detach from nor release into the destroyed context
}

TEST_F(GroupTest, SteadyStateReplaceAllocatesNothing) {
    TestEntity* e = ctx.CreateEntity();
    e->AddPosition(0, 0);
    auto* g = ctx.GetGroup(TestMatcher::Position());
    int updates = 0;
    g->OnEntityUpdated += [&updates](auto*, TestEntity*, int, IComponent*, IComponent*) { ++updates; };
    auto collector = ctx.CreateCollector(TestMatcher::Position());
    for (int i = 0; i < 4; ++i) {  // warm the pool and the collector's set
        e->ReplacePosition(i, i);
        collector->ClearCollectedEntities();
    }
    // Starts only after the warm-up, so growth of the pool and the set in the first four rounds is
    // not counted.
    testkit::AllocationCounter count;
    for (int i = 0; i < 300; ++i) {
        e->ReplacePosition(i, -i);
        // Clearing every third round measures both cases: a collector that takes the entity in
        // anew and one that already holds it.
        if (i % 3 == 0) collector->ClearCollectedEntities();
    }
    EXPECT_EQ(count.Allocations(), 0);
    // The 4 warm-up rounds and the 300 measured ones.
    EXPECT_EQ(updates, 304);
}

TEST_F(GroupTest, PrimaryIndexFollowsItsComponent) {
    using Index = platform::ecs::PrimaryEntityIndex<TestEntity, std::string>;
    // Named before the index exists, so the index must also take in entities already in the group.
    TestEntity* early = ctx.CreateEntity();
    early->AddName("early");
    auto index = std::make_shared<Index>("Name", ctx.GetGroup(TestMatcher::Name()),
                                         Index::KeyFn([](TestEntity* e, IComponent* c) {
                                             // A component passed in wins over the entity's own.
                                             // Only when it is null is the entity read, and then
                                             // the entity must have a Name.
                                             return c ? static_cast<NameComponent*>(c)->value : e->name()->value;
                                         }));
    ctx.AddEntityIndex(index);
    EXPECT_EQ(index->GetEntity("early"), early);

    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    EXPECT_EQ(index->GetEntity("a"), e);
    // Must drop the old key as well as enter the new one, or "a" would still find the entity.
    e->ReplaceName("b");
    EXPECT_EQ(index->GetEntity("a"), nullptr);
    EXPECT_EQ(index->GetEntity("b"), e);
    e->RemoveName();
    EXPECT_EQ(index->GetEntity("b"), nullptr);

    TestEntity* dup = ctx.CreateEntity();
    try {
        // The error comes out of AddName itself, because the index is updated while the group's
        // event is raised.
        dup->AddName("early");
        ADD_FAILURE() << "a second entity for a key must fail";
    } catch (const platform::MisuseError& err) {
        EXPECT_EQ(err.Message(), "Entity for key 'early' already exists!\nOnly one entity for a primary key is allowed.");
    }
    EXPECT_EQ(ctx.GetEntityIndex("Name"), index.get());
    EXPECT_THROW(ctx.GetEntityIndex("Other"), platform::MisuseError);
    // An index name can be registered only once in a context, even with the same index.
    EXPECT_THROW(ctx.AddEntityIndex(index), platform::MisuseError);
    early->Destroy();
    // The key is empty now. The duplicate also has the name "early", but its failed entry is not
    // taken up afterwards.
    EXPECT_EQ(index->GetEntity("early"), nullptr);
}

TEST_F(GroupTest, MultiIndexHoldsEveryEntityOfAKey) {
    using Index = platform::ecs::MultiEntityIndex<TestEntity, int32_t>;
    // Held by the test and not added to the context. It is destroyed before the fixture's context,
    // whose group it follows.
    Index index("X", ctx.GetGroup(TestMatcher::Position()), Index::KeyFn([](TestEntity* e, IComponent* c) {
                    return c ? static_cast<Data::PositionComponent*>(c)->x : e->position()->x;
                }));
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddPosition(1, 0);
    b->AddPosition(1, 5);
    EXPECT_EQ(index.GetEntities(1).Count(), 2);
    // An unknown key gives an empty set, not an error.
    EXPECT_EQ(index.GetEntities(2).Count(), 0);
    // Moves a from key 1 to key 2, leaving only b under 1.
    a->ReplacePosition(2, 0);
    EXPECT_EQ(index.GetEntities(1).Count(), 1);
    EXPECT_TRUE(index.GetEntities(2).Contains(a));
    EXPECT_EQ(a->retainCount(), 3);  // context, group, index
}

TEST_F(GroupTest, ResetDestroysEverythingAndRestartsTheCreationIndex) {
    for (int i = 0; i < 3; ++i) ctx.CreateEntity()->AddName("n");
    auto* g = ctx.GetGroup(TestMatcher::Name());
    ctx.Reset();
    EXPECT_EQ(ctx.count(), 0);
    // The group pointer from before the reset stays usable and shows an empty group.
    EXPECT_EQ(g->count(), 0);
    // Three entities were created before, so without the restart this index would be 3.
    EXPECT_EQ(ctx.CreateEntity()->creationIndex(), 0);
}

}  // namespace
