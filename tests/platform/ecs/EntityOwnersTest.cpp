// An entity keeps many owners as faithfully as a few: the count, the misuse errors, and its
// release to the context after the last one, however the owners come and go.

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/ecs/Context.h"

namespace {

using platform::ecs::Context;
using platform::ecs::ContextInfo;
using platform::ecs::Entity;

TEST(EntityOwnersTest, ManyOwnersComeAndGoInAnyOrder) {
    Context<Entity> ctx(0, 0, ContextInfo{"A", {}, {}});
    Entity* e = ctx.CreateEntity();
    std::vector<int> tokens(20);
    std::mt19937 rng(5);
    std::vector<const void*> held{&ctx};  // the context retains its live entities
    for (int step = 0; step < 3000; ++step) {
        const void* owner = &tokens[rng() % tokens.size()];
        const bool has = std::find(held.begin(), held.end(), owner) != held.end();
        if (rng() % 2) {
            if (has) EXPECT_THROW(e->Retain(owner), platform::MisuseError);
            else {
                e->Retain(owner);
                held.push_back(owner);
            }
        } else {
            if (!has) EXPECT_THROW(e->Release(owner), platform::MisuseError);
            else {
                e->Release(owner);
                held.erase(std::find(held.begin(), held.end(), owner));
            }
        }
        ASSERT_EQ(e->retainCount(), static_cast<int>(held.size())) << step;
        ASSERT_EQ(e->owners(), held) << step;
    }
    // Destroyed while retained, it waits; it is reused once the last owner lets go.
    e->Destroy();
    held.erase(held.begin());
    EXPECT_EQ(ctx.retainedEntitiesCount(), held.empty() ? 0 : 1);
    for (const void* owner : held) e->Release(owner);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 0);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
    EXPECT_EQ(ctx.CreateEntity(), e);
    EXPECT_EQ(e->retainCount(), 1);
}

}  // namespace
