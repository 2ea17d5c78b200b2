#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/HashSet.h"
#include "testkit/AllocationCounter.h"

using platform::Dictionary;
using platform::HashSet;

namespace {
template <class D>
std::vector<int> KeysOf(const D& d) {
    std::vector<int> r;
    for (const auto& p : d) r.push_back(p.Key);
    return r;
}
}  // namespace

// Removed slots are reused last-freed first; everything else appends.
TEST(Dictionary, EnumeratesInDotNetOrderAfterRemovals) {
    Dictionary<int, std::string> d;
    for (int k : {10, 20, 30, 40, 50}) d.Add(k, std::to_string(k));
    d.Remove(20);
    d.Remove(40);
    d.Add(60, "60");  // takes 40's slot
    d.Add(70, "70");  // takes 20's slot
    d.Add(80, "80");  // appends
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 70, 30, 60, 50, 80}));
    d[30] = "x";  // overwrite keeps the place
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 70, 30, 60, 50, 80}));
    d.Remove(10);
    d[5] = "5";
    EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 70, 30, 60, 50, 80}));
}

TEST(Dictionary, OrderSurvivesGrowth) {
    Dictionary<int, int> d;
    std::vector<int> expected;
    for (int k = 0; k < 1000; ++k) {
        d.Add(k * 7919 % 1009, k);
        expected.push_back(k * 7919 % 1009);
    }
    EXPECT_EQ(KeysOf(d), expected);
    EXPECT_EQ(d.At(7919 % 1009), 1);
}

TEST(Dictionary, MissingAndDuplicateKeysThrowDotNetErrors) {
    Dictionary<std::string, int> d{{"a", 1}};
    EXPECT_THROW(d.At("b"), platform::KeyNotFoundError);
    EXPECT_THROW(d.Add("a", 2), platform::ArgumentError);
    int v = 7;
    EXPECT_FALSE(d.TryGetValue("b", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(d.TryGetValue("a", v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(d.Remove("b"));
}

TEST(HashSet, ReusesFreedSlotsLastFreedFirst) {
    HashSet<int> s{1, 2, 3, 4};
    EXPECT_FALSE(s.Add(2));
    s.Remove(1);
    s.Remove(3);
    s.Add(9);
    s.Add(8);
    std::vector<int> order;
    s.CopyTo(order);
    EXPECT_EQ(order, (std::vector<int>{8, 2, 9, 4}));
}

TEST(HashSet, SteadyStateAddRemoveAllocatesNothing) {
    HashSet<int> s;
    for (int i = 0; i < 64; ++i) s.Add(i);
    testkit::AllocationCounter count;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 64; ++i) s.Remove(i);
        for (int i = 0; i < 64; ++i) s.Add(i);
    }
    EXPECT_EQ(count.Allocations(), 0);
}

// Game code written from C# does `d[a] = d[b]` and keeps what Find() returned across inserts;
// both need a value's address to survive the table growing.
TEST(Dictionary, ValuesStayInPlaceWhileTheTableGrows) {
    Dictionary<int, std::string> d;
    d[0] = std::string(40, 'x');
    const std::string* first = d.Find(0);
    for (int k = 1; k < 500; ++k) d[k] = d[k - 1];
    EXPECT_EQ(d.Find(0), first);
    EXPECT_EQ(d.At(499), std::string(40, 'x'));
}

TEST(Dictionary, ClearAndRefillAllocatesNothing) {
    Dictionary<int, int> d;
    for (int i = 0; i < 64; ++i) d.Add(i, i);
    testkit::AllocationCounter count;
    for (int round = 0; round < 100; ++round) {
        d.Clear();
        for (int i = 0; i < 64; ++i) d.Add(i, i);
    }
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_EQ(KeysOf(d).front(), 0);
}

// .NET's HashSet starts its slots over when the last member goes; its Dictionary keeps the
// free list. Groups of entities are sets, so "the first" after emptying depends on this.
TEST(HashSet, EmptyingStartsSlotsOverButDictionaryKeepsItsFreeList) {
    HashSet<int> s{1, 2, 3};
    s.Remove(1);
    s.Remove(2);
    s.Remove(3);
    s.Add(7);
    s.Add(8);
    s.Add(9);
    std::vector<int> order;
    s.CopyTo(order);
    EXPECT_EQ(order, (std::vector<int>{7, 8, 9}));

    Dictionary<int, int> d{{1, 1}, {2, 2}, {3, 3}};
    d.Remove(1);
    d.Remove(2);
    d.Remove(3);
    d.Add(7, 7);  // takes 3's slot, the last freed
    d.Add(8, 8);
    d.Add(9, 9);
    EXPECT_EQ(KeysOf(d), (std::vector<int>{9, 8, 7}));
}
