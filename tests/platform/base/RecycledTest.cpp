/*
 * Tests that objects and vectors in recycled memory behave as ordinary ones and stop allocating
 * once warm. Each part first makes and drops what it needs, so that freed blocks are on hand, and
 * then counts allocations over the same work. Counted tracks live objects, which shows that
 * recycling a block still runs constructors and destructors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Recycled.h"
#include "testkit/AllocationCounter.h"

namespace {

struct Counted {
    explicit Counted(int& liveCount, int v) : live(liveCount), value(v) { ++live; }
    ~Counted() { --live; }
    int& live;
    int value;
    // Long enough to need its own heap block, so each Counted costs exactly one allocation even
    // when its own memory is recycled.
    std::string name = "a name too long for the string's own buffer";
};

TEST(Recycled, ObjectsAreMadeAndDroppedAsWithMakeRefAndTheirMemoryServesTheNext) {
    int live = 0;
    {
        auto first = platform::MakeRecycled<Counted>(live, 1);
        std::weak_ptr<Counted> watch = first;
        EXPECT_EQ(live, 1);
        EXPECT_EQ(first->value, 1);
        // The object dies with its last owner, even though watch still refers to it.
        first.reset();
        EXPECT_EQ(live, 0);
        EXPECT_TRUE(watch.expired());
    }
    // Warm: a stream of objects of one size, a few alive at a time.
    std::vector<platform::Ref<Counted>> held;
    held.reserve(4);
    for (int i = 0; i < 4; ++i) held.push_back(platform::MakeRecycled<Counted>(live, i));
    held.clear();
    // Placed after the lifetime checks, so those run in every build; the rest of the test is
    // skipped.
    if (!platform::kRecyclesMemory) GTEST_SKIP() << "every block is its own under the address sanitizer";
    testkit::AllocationCounter count;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 4; ++i) held.push_back(platform::MakeRecycled<Counted>(live, i));
        EXPECT_EQ(live, 4);
        held.clear();
    }
    // Only the long names allocate: the objects themselves come from the recycled blocks.
    EXPECT_EQ(count.Allocations(), 50 * 4);
    EXPECT_EQ(live, 0);

    // A vector in recycled memory grows and shrinks through the same lists.
    std::vector<int, platform::RecyclingAllocator<int>> numbers;
    for (int i = 0; i < 100; ++i) numbers.push_back(i);
    // Swapping with an empty temporary hands the whole buffer back, which clear would not do.
    std::vector<int, platform::RecyclingAllocator<int>>().swap(numbers);
    count.Reset();
    for (int i = 0; i < 100; ++i) numbers.push_back(i);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_EQ(numbers[99], 99);
}

TEST(Recycled, AScratchVectorComesBackEmptyWithItsRoomAndANestedPassGetsItsOwn) {
    {
        platform::ScratchVector<int> warm;
        warm->assign(64, 7);
    }
    testkit::AllocationCounter count;
    {
        platform::ScratchVector<int> outer;
        EXPECT_TRUE(outer->empty());
        EXPECT_GE(outer->capacity(), 64u);
        outer->assign(64, 1);
        EXPECT_EQ(count.Allocations(), 0);
        {
            platform::ScratchVector<int> inner;
            EXPECT_TRUE(inner->empty());  // not the outer pass's items
            // outer is still in use here, so inner must not share its buffer; the checks after
            // this block confirm that outer's items are untouched.
            inner->push_back(2);
        }
        EXPECT_EQ((*outer)[63], 1);
        EXPECT_EQ(outer->size(), 64u);
    }
    count.Reset();
    {
        platform::ScratchVector<int> again;
        EXPECT_TRUE(again->empty());
        again->assign(64, 3);
    }
    EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
