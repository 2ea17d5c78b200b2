// The entity set must enumerate exactly as platform::HashSet does, whatever the history.

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/HashSet.h"
#include "platform/ecs/EntitySet.h"

namespace {

TEST(EntitySetTest, EnumeratesLikeHashSetOverRandomHistories) {
    // The set stores addresses into this vector, so it must not be resized while in use. The
    // values themselves play no part.
    std::vector<int> pool(300);
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        std::mt19937 rng(seed);
        platform::ecs::EntitySet<int*> set;
        platform::HashSet<int*> reference;
        for (int step = 0; step < 5000; ++step) {
            int* item = &pool[rng() % pool.size()];
            // Out of 100, 55 values add, 44 remove and 1 clears, so about 50 clears fall within
            // the 5000 steps.
            const uint32_t op = rng() % 100;
            if (op < 55) ASSERT_EQ(set.Add(item), reference.Add(item));
            else if (op < 99) ASSERT_EQ(set.Remove(item), reference.Remove(item));
            else {
                set.Clear();
                reference.Clear();
            }
            ASSERT_EQ(set.Contains(item), reference.Contains(item));
            // The full order is compared on every 97th step to keep the run short; membership of
            // the touched item is checked each time.
            if (step % 97 == 0) {
                std::vector<int*> a, b;
                set.CopyTo(a);
                reference.CopyTo(b);
                ASSERT_EQ(a, b) << "seed " << seed << " step " << step;
                ASSERT_EQ(set.Count(), reference.Count());
            }
        }
        // Walking with iterators is a separate path from CopyTo and must give the same order.
        std::vector<int*> walked;
        for (int* p : set) walked.push_back(p);
        std::vector<int*> expected;
        reference.CopyTo(expected);
        EXPECT_EQ(walked, expected);
    }
}

TEST(EntitySetTest, EveryRemainingMemberIsStillFoundAfterManyRemovals) {
    std::vector<int> pool(2000);
    platform::ecs::EntitySet<int*> set;
    for (int& x : pool) set.Add(&x);
    // Removes positions 0, 3, 6 and so on up to 1998: 667 of the 2000, leaving 1333 to be found.
    for (size_t i = 0; i < pool.size(); i += 3) set.Remove(&pool[i]);
    for (size_t i = 0; i < pool.size(); ++i) ASSERT_EQ(set.Contains(&pool[i]), i % 3 != 0) << i;
    // Null is never a member, and adding it is refused with false instead of an error.
    EXPECT_FALSE(set.Contains(nullptr));
    EXPECT_FALSE(set.Add(nullptr));

    // A large index cleared of a few members, then of many.
    set.Clear();
    for (int i = 0; i < 5; ++i) set.Add(&pool[i * 7]);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(set.Contains(&pool[i * 7]));
    // Each Add must return true; a false would mean that a clear had left an old entry behind.
    for (int& x : pool) ASSERT_TRUE(set.Add(&x));
    std::vector<int*> order;
    set.CopyTo(order);
    ASSERT_EQ(order.size(), pool.size());
    EXPECT_EQ(order.front(), &pool[0]);
    EXPECT_EQ(order.back(), &pool.back());
}

TEST(EntitySetTest, AWalkOverASetEmptiedUnderItStops) {
    std::vector<int> pool(8);
    platform::ecs::EntitySet<int*> set;
    for (int& x : pool) set.Add(&x);
    int steps = 0;
    for (int* p : set) {
        ASSERT_NE(p, nullptr);
        // Clearing during the second visit must end the loop there, without visiting the six
        // members that were still to come.
        if (++steps == 2) set.Clear();
    }
    EXPECT_EQ(steps, 2);
}

}  // namespace
