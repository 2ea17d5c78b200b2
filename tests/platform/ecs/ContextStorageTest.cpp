// Where a context keeps its entities: made in place in blocks, or by a factory on the heap;
// either way each keeps its address and components for its life, is reused, and is destroyed
// with its components when the context goes.

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ecs/Context.h"

namespace {

using platform::ecs::ComponentType;
using platform::ecs::Context;
using platform::ecs::ContextInfo;
using platform::ecs::Entity;
using platform::ecs::IComponent;

int g_liveEntities = 0;
int g_liveComponents = 0;

struct CountedEntity : Entity {
    CountedEntity() { ++g_liveEntities; }
    ~CountedEntity() override { --g_liveEntities; }
    int mark = 0;
};

struct CountedComponent : IComponent {
    CountedComponent() { ++g_liveComponents; }
    ~CountedComponent() override { --g_liveComponents; }
    int value = 0;
};

ContextInfo TwoComponents() {
    const ComponentType type{"CountedComponent", "CountedComponent", nullptr};
    return ContextInfo{"Stored", {"A", "B"}, {type, type}};
}

TEST(ContextStorageTest, EntitiesKeepAddressAndComponentsAndAreDestroyedWithTheContext) {
    struct Case {
        const char* name;
        bool factory;
    };
    for (const Case c : {Case{"in place", false}, Case{"factory", true}}) {
        SCOPED_TRACE(c.name);
        int made = 0;
        {
            Context<CountedEntity>::EntityFactory factory;
            if (c.factory)
                factory = [&made] {
                    ++made;
                    return std::make_unique<CountedEntity>();
                };
            Context<CountedEntity> ctx(2, 0, TwoComponents(), factory);
            // Past several blocks, so later entities are made after earlier ones were changed.
            std::vector<CountedEntity*> entities;
            for (int i = 0; i < 700; ++i) {
                CountedEntity* e = ctx.CreateEntity();
                e->mark = i;
                auto* a = e->CreateComponent<CountedComponent>(0);
                a->value = i;
                e->AddComponent(0, a);
                if (i % 2) e->AddComponent(1, e->CreateComponent<CountedComponent>(1));
                entities.push_back(e);
            }
            EXPECT_EQ(std::set<CountedEntity*>(entities.begin(), entities.end()).size(), entities.size());
            for (int i = 0; i < 700; ++i) {
                CountedEntity* e = entities[static_cast<size_t>(i)];
                ASSERT_EQ(e->mark, i);
                ASSERT_EQ(static_cast<CountedComponent*>(e->GetComponent(0))->value, i);
                ASSERT_EQ(e->HasComponent(1), i % 2 == 1);
                ASSERT_EQ(e->denseIndex(), i);
            }
            // A destroyed entity comes back, with empty slots, before any new one is made.
            entities[10]->Destroy();
            CountedEntity* again = ctx.CreateEntity();
            EXPECT_EQ(again, entities[10]);
            EXPECT_EQ(again->componentCount(), 0);
            EXPECT_FALSE(again->HasComponent(0));
            EXPECT_EQ(g_liveEntities, 700);
            EXPECT_EQ(made, c.factory ? 700 : 0);
        }
        EXPECT_EQ(g_liveEntities, 0);
        EXPECT_EQ(g_liveComponents, 0);  // on the entities and in the pools
    }
}

}  // namespace
