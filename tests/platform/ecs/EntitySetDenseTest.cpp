// Sets of entities index large memberships of one context by the entities' dense indexes, and
// fall back to hashing when another context's entity joins; the order must stay HashSet's.

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/HashSet.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/EntitySet.h"

namespace {

using platform::ecs::Context;
using platform::ecs::ContextInfo;
using platform::ecs::Entity;

// Nothing is destroyed in between, so the entity at position i has dense index i. Two contexts
// filled this way hold entities with equal indexes, which the second test depends on.
std::vector<Entity*> Make(Context<Entity>& ctx, int n) {
    std::vector<Entity*> r;
    for (int i = 0; i < n; ++i) r.push_back(ctx.CreateEntity());
    return r;
}

TEST(EntitySetDenseTest, EnumeratesLikeHashSetAcrossIndexKinds) {
    Context<Entity> a(0, 0, ContextInfo{"A", {}, {}});
    Context<Entity> b(0, 0, ContextInfo{"B", {}, {}});
    const std::vector<Entity*> ours = Make(a, 400);
    const std::vector<Entity*> theirs = Make(b, 40);
    // Fixed seeds make a failure repeatable from the seed and step it prints.
    for (uint32_t seed : {3u, 11u, 99u, 2024u}) {
        std::mt19937 rng(seed);
        platform::ecs::EntitySet<Entity*> set;
        platform::HashSet<Entity*> reference;
        for (int step = 0; step < 8000; ++step) {
            // Mostly one context's entities, so the set goes dense; now and then another's.
            Entity* item = rng() % 50 == 0 ? theirs[rng() % theirs.size()] : ours[rng() % ours.size()];
            // Out of 1000, 600 values add, 398 remove and 2 clear. That is about 16 clears in 8000
            // steps, so the set has time to grow large between them.
            const uint32_t op = rng() % 1000;
            if (op < 600) ASSERT_EQ(set.Add(item), reference.Add(item)) << "seed " << seed << " step " << step;
            else if (op < 998) ASSERT_EQ(set.Remove(item), reference.Remove(item)) << "seed " << seed << " step " << step;
            else {
                set.Clear();
                reference.Clear();
            }
            ASSERT_EQ(set.Contains(item), reference.Contains(item));
            ASSERT_EQ(set.Count(), reference.Count());
            // Comparing the whole order and all 440 entities is costly, so it is done on every
            // 61st step, while the touched item is checked on each one.
            if (step % 61 == 0) {
                std::vector<Entity*> got, expected;
                set.CopyTo(got);
                reference.CopyTo(expected);
                ASSERT_EQ(got, expected) << "seed " << seed << " step " << step;
                for (Entity* e : ours) ASSERT_EQ(set.Contains(e), reference.Contains(e));
                for (Entity* e : theirs) ASSERT_EQ(set.Contains(e), reference.Contains(e));
            }
        }
    }
}

TEST(EntitySetDenseTest, ADenseSetRejectsAnotherContextsEntityOfTheSameIndex) {
    Context<Entity> a(0, 0, ContextInfo{"A", {}, {}});
    Context<Entity> b(0, 0, ContextInfo{"B", {}, {}});
    const std::vector<Entity*> ours = Make(a, 100);
    const std::vector<Entity*> theirs = Make(b, 100);
    platform::ecs::EntitySet<Entity*> set;
    // 100 members of one context make the set large enough to be indexed by dense index.
    for (Entity* e : ours) ASSERT_TRUE(set.Add(e));
    // Same dense indexes, other context: absent, and removing them changes nothing.
    for (Entity* e : theirs) {
        ASSERT_FALSE(set.Contains(e));
        ASSERT_FALSE(set.Remove(e));
    }
    EXPECT_EQ(set.Count(), 100);
    // This entity shares index 5 with a member already present, yet it must count as new.
    ASSERT_TRUE(set.Add(theirs[5]));
    EXPECT_TRUE(set.Contains(theirs[5]));
    // Our entity with index 6 is a member, so a lookup that compared indexes alone would wrongly
    // find this one.
    EXPECT_FALSE(set.Contains(theirs[6]));
    for (Entity* e : ours) ASSERT_TRUE(set.Contains(e));
    std::vector<Entity*> order;
    set.CopyTo(order);
    ASSERT_EQ(order.size(), 101u);
    // Changing the kind of index must not reorder members: the newcomer comes after the 100
    // already there.
    EXPECT_EQ(order.back(), theirs[5]);
}

}  // namespace
