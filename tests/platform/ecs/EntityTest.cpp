// Entities: component operations, events, pooling, owner-recorded retain and release, reuse.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs_test/generated/TestContext.h"
#include "platform/base/Exception.h"

using namespace ecstest;
using platform::ecs::IComponent;

namespace {

// GoogleTest builds a new fixture for each test, so creation indexes start at 0 and the component
// pools start empty.
struct EntityTest : ::testing::Test {
    TestContext ctx;
};

TEST_F(EntityTest, ReplaceRaisesRemovedAddedUpdatedOnEveryGroupInThatOrder) {
    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    // Both groups are requested after the name was added, so they already hold the entity, and the
    // log starts with the replacement.
    auto* byName = ctx.GetGroup(TestMatcher::Name());
    auto* byNameAndNoTag = ctx.GetGroup(TestMatcher::Name().NoneOf({TestComponentsLookup::Tag}));
    std::vector<std::string> log;
    // Kept to check by address that the update event passes the very instance that was replaced,
    // not merely an equal value.
    IComponent* before = e->name();
    for (auto* g : {byName, byNameAndNoTag}) {
        const char* label = g == byName ? "1" : "2";
        // The label is captured by value because the variable ends with each turn of the loop,
        // while the log outlives the handlers' use of it.
        g->OnEntityRemoved += [&log, label](auto*, TestEntity*, int, IComponent* c) {
            // Reading the old value here requires that the replaced instance has not yet been
            // reused or overwritten when the event is raised.
            log.push_back(std::string(label) + " removed " + static_cast<NameComponent*>(c)->value);
        };
        g->OnEntityAdded += [&log, label](auto*, TestEntity*, int, IComponent* c) {
            log.push_back(std::string(label) + " added " + static_cast<NameComponent*>(c)->value);
        };
        g->OnEntityUpdated += [&log, label, before](auto*, TestEntity*, int, IComponent* prev, IComponent* now) {
            log.push_back(std::string(label) + " updated " + (prev == before ? "prev" : "?") + "->" +
                          static_cast<NameComponent*>(now)->value);
        };
    }
    e->ReplaceName("b");
    // One group raises all three of its events before the next group raises its first.
    EXPECT_EQ(log, (std::vector<std::string>{"1 removed a", "1 added b", "1 updated prev->b", "2 removed a",
                                             "2 added b", "2 updated prev->b"}));
    EXPECT_EQ(e->name()->value, "b");
}

TEST_F(EntityTest, ReplaceWithAnEqualValueFiresTheAddedCollectorAgain) {
    TestEntity* e = ctx.CreateEntity();
    e->AddName("same");
    auto collector = ctx.CreateCollector(TestMatcher::Name());
    ASSERT_EQ(collector->count(), 0) << "a collector starts empty";
    // Replacing does not compare values: an equal one still counts as a change, and the collector
    // picks the entity up.
    e->ReplaceName("same");
    EXPECT_EQ(collector->count(), 1);
    EXPECT_TRUE(collector->collectedEntities().Contains(e));
}

TEST_F(EntityTest, FlagSetToItsPresentValueRaisesNothing) {
    TestEntity* e = ctx.CreateEntity();
    auto* tagged = ctx.GetGroup(TestMatcher::Tag());
    // One counter serves the added, removed and replaced events, so a setter that replaced the
    // flag with itself would show up as well.
    int events = 0;
    tagged->OnEntityAdded += [&events](auto*, TestEntity*, int, IComponent*) { ++events; };
    tagged->OnEntityRemoved += [&events](auto*, TestEntity*, int, IComponent*) { ++events; };
    e->OnComponentReplaced += [&events](platform::ecs::Entity*, int, IComponent*, IComponent*) { ++events; };

    e->set_isTag(false);
    EXPECT_EQ(events, 0);
    e->set_isTag(true);
    // The flag is already set, so the count stays at the one event raised by the line before.
    e->set_isTag(true);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(e->componentCount(), 1);
    // A flag carries no data, so the slot points at one static instance instead of one taken from
    // a pool.
    EXPECT_EQ(e->GetComponent(TestComponentsLookup::Tag), &TestEntity::tagComponent());
    e->set_isTag(false);
    e->set_isTag(false);
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(e->isTag());
}

TEST_F(EntityTest, FlagsOfAllEntitiesShareOneInstance) {
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->set_isTag(true);
    b->set_isTag(true);
    EXPECT_EQ(a->GetComponent(TestComponentsLookup::Tag), b->GetComponent(TestComponentsLookup::Tag));
    EXPECT_TRUE(a->GetComponent(TestComponentsLookup::Tag)->isSharedInstance());
}

TEST_F(EntityTest, APooledInstanceIsFullyOverwritten) {
    TestEntity* first = ctx.CreateEntity();
    first->AddCollection(7, "part-7", true, true);
    // The pointer stays usable after the removal below because the instance goes to the context's
    // pool instead of being freed.
    CollectionComponent* held = first->collection();
    first->RemoveCollection();
    ASSERT_EQ(ctx.componentPools()[TestComponentsLookup::Collection].size(), 1u);

    TestEntity* second = ctx.CreateEntity();
    // All four values differ from those the first entity left in the instance, so a field that was
    // not assigned would show its old content.
    second->AddCollection(0, "", false, false);
    ASSERT_EQ(second->collection(), held) << "the instance should come from the pool";
    EXPECT_EQ(held->cardId, 0);
    EXPECT_EQ(held->partId, "");
    EXPECT_FALSE(held->newElement);
    EXPECT_FALSE(held->isCollected);

    // Replace takes a spare instance too and the previous one goes back to the pool.
    second->ReplaceCollection(3, "x", true, false);
    EXPECT_NE(second->collection(), held);
    EXPECT_EQ(ctx.componentPools()[TestComponentsLookup::Collection].back(), held);
    EXPECT_EQ(second->collection()->partId, "x");
}

TEST_F(EntityTest, MisuseIsReportedLoudly) {
    struct Case {
        const char* what;
        // Each action gets an entity that is enabled and has just a name, and its last call is
        // expected to throw.
        std::function<void(TestEntity*)> act;
        const char* textPart;
    };
    const Case cases[] = {
        {"add present", [](TestEntity* e) { e->AddName("again"); }, "Cannot add component 'Name'"},
        {"remove absent", [](TestEntity* e) { e->RemovePosition(); }, "Cannot remove component 'Position'"},
        {"get absent", [](TestEntity* e) { e->position(); }, "Cannot get component 'Position'"},
        {"flag absent", [](TestEntity* e) { e->RemoveComponent(TestComponentsLookup::Tag); }, "'Tag'"},
        {"destroy twice",
         [](TestEntity* e) {
             e->Destroy();
             e->Destroy();
         },
         "Cannot destroy Entity_"},
        {"add to destroyed",
         [](TestEntity* e) {
             e->Destroy();
             e->AddPosition(1, 2);
         },
         "Cannot add component 'Position'"},
    };
    for (const Case& c : cases) {
        // Some actions destroy their entity, so each case gets its own context and not the
        // fixture's.
        TestContext context;
        TestEntity* e = context.CreateEntity();
        e->AddName("n");
        // A plain catch is used because the message has to be inspected too. An error of another
        // type would escape it and fail the test.
        try {
            c.act(e);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::MisuseError& err) {
            EXPECT_NE(std::string(err.Message()).find(c.textPart), std::string::npos) << c.what << ": " << err.Message();
        }
    }
}

TEST_F(EntityTest, AFailedAddKeepsTheInstanceForReuse) {
    TestEntity* e = ctx.CreateEntity();
    e->AddName("a");
    // The refused add had already obtained an instance for "b". It has to end up in the pool,
    // which is why the pool holds one afterwards, while the entity keeps "a".
    EXPECT_THROW(e->AddName("b"), platform::MisuseError);
    EXPECT_EQ(e->name()->value, "a");
    EXPECT_EQ(ctx.componentPools()[TestComponentsLookup::Name].size(), 1u);
}

TEST_F(EntityTest, RetainAndReleaseAreRecordedPerOwner) {
    TestEntity* e = ctx.CreateEntity();
    // Owners are identified by address alone, so the ints merely supply two distinct ones.
    int owner = 0, stranger = 0;
    EXPECT_EQ(e->retainCount(), 1);  // the context
    e->Retain(&owner);
    EXPECT_EQ(e->retainCount(), 2);
    // Both misuses must leave the count at 2: an owner may hold an entity once, and only a
    // recorded owner may release it.
    EXPECT_THROW(e->Retain(&owner), platform::MisuseError);
    EXPECT_THROW(e->Release(&stranger), platform::MisuseError);
    EXPECT_EQ(e->retainCount(), 2);
    e->Release(&owner);
    EXPECT_THROW(e->Release(&owner), platform::MisuseError);
}

TEST_F(EntityTest, ADestroyedEntityIsReusedOnlyOnceEveryOwnerReleasedIt) {
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    int owner = 0;
    e->Retain(&owner);
    int released = 0;
    e->OnEntityReleased += [&released](platform::ecs::Entity*) { ++released; };
    // The context lets go here, but the other owner still holds the entity. It loses its
    // components at once and waits among the retained ones.
    e->Destroy();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(e->componentCount(), 0);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 1);

    // With the first entity still held, the context has to make a new one.
    TestEntity* other = ctx.CreateEntity();
    EXPECT_NE(other, e);
    EXPECT_EQ(other->creationIndex(), 1);

    e->Release(&owner);
    // The handler was added before the destruction and still has to be called on the final
    // release.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0);
    TestEntity* reused = ctx.CreateEntity();
    EXPECT_EQ(reused, e);
    EXPECT_TRUE(reused->isEnabled());
    // The creation index counts creations, not storage: this is the third call, so the reused
    // entity changes from 0 to 2.
    EXPECT_EQ(reused->creationIndex(), 2);
    EXPECT_EQ(reused->ToString(), "Entity_2()");
}

TEST_F(EntityTest, ReleasedEntitiesAreReusedLatestFirst) {
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->Destroy();
    b->Destroy();
    // The reusable entities behave as a stack: b was destroyed last, so it comes back first.
    EXPECT_EQ(ctx.CreateEntity(), b);
    EXPECT_EQ(ctx.CreateEntity(), a);
}

TEST_F(EntityTest, EntityEventsFollowTheComponentChanges) {
    TestEntity* e = ctx.CreateEntity();
    std::vector<std::string> log;
    e->OnComponentAdded += [&log](platform::ecs::Entity*, int i, IComponent*) { log.push_back("added " + std::to_string(i)); };
    e->OnComponentReplaced += [&log](platform::ecs::Entity*, int i, IComponent*, IComponent*) {
        log.push_back("replaced " + std::to_string(i));
    };
    e->OnComponentRemoved += [&log](platform::ecs::Entity*, int i, IComponent*) {
        log.push_back("removed " + std::to_string(i));
    };
    e->AddPosition(1, 2);
    e->ReplacePosition(3, 4);
    e->ReplaceName("new");  // absent: an add
    e->Destroy();
    // Position has index 4 and Name index 7. Destroying raises a removal for each component
    // present, lowest index first.
    EXPECT_EQ(log, (std::vector<std::string>{"added 4", "replaced 4", "added 7", "removed 4", "removed 7"}));
}

TEST_F(EntityTest, TextNamesTheComponentsInIndexOrder) {
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    e->set_isTag(true);
    e->AddPosition(0, 0);
    // Name was added first but is printed last, because the text follows the component indexes and
    // not the order of adding.
    EXPECT_EQ(e->ToString(), "Entity_0(Position, Tag, Name)");
    EXPECT_EQ(ctx.ToString(), "Test");
}

}  // namespace
