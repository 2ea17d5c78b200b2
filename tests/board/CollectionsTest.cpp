/*
 * Exercises the board's container helpers: sequence picks and lookups, two growable lists, a
 * priority queue, an unordered pair, vector edits, and saving and loading through a file. The
 * tests build their own containers and pass nothing to one another; the file test also writes
 * under the temp directory and clears its own leftover first. Much of what is fixed here is edge
 * behaviour: which of two equal elements wins, what null or empty input gives, and which error
 * type is thrown. Helpers of one family differ in this, so a change to one must not be copied
 * blindly to its neighbour.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/data/IEnumarableExtensions.h"
#include "board/engine/M3Extensions.h"
#include "board/engine/M3IsoList.h"
#include "board/engine/Pair.h"
#include "board/engine/PriorityQueue.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/math/VectorInt.h"
#include "testkit/AllocationCounter.h"

namespace IE = game::IEnumarableExtensions;
using platform::Vector2Int;

namespace {

// Two fields let elements with equal keys still be told apart by id. The defaulted comparison
// covers both, so Keyed{} stands for "nothing was picked".
struct Keyed {
    int key = 0;
    int id = 0;
    bool operator==(const Keyed&) const = default;
};

TEST(Collections, ExtremePicksKeepTheFirstOfEqualKeys) {
    const std::vector<Keyed> maxes = {{3, 1}, {7, 2}, {7, 3}}, mins = {{5, 1}, {2, 2}, {2, 3}};
    auto key = [](const Keyed& k) { return k.key; };
    // Ids 2 and 3 share the key 7, so getting 2 shows that a later element must be strictly
    // greater to replace the pick.
    EXPECT_EQ(IE::GetMax(&maxes, key).id, 2);
    EXPECT_EQ(IE::GetMin(&mins, key).id, 2);
    EXPECT_EQ(IE::FindMax(&maxes, key).id, 2);
    EXPECT_EQ(IE::FindMin(&mins, key).id, 2);

    // The starting keys are int.MinValue / int.MaxValue and float.MaxValue, never beaten by
    // an equal key.
    const std::vector<Keyed> lowest = {{std::numeric_limits<int>::min(), 1}};
    // The lone key equals the starting key and so does not beat it. The result is the default {0,
    // 0}, not the element {min, 1}.
    EXPECT_EQ(IE::GetMax(&lowest, key), Keyed{});
    const std::vector<float> floats = {5.5f, std::numeric_limits<float>::infinity()};
    EXPECT_EQ(IE::GetMin(&floats, [](float f) { return f; }), 5.5f);
    // Infinity is not below the starting float maximum, so nothing is picked and the default 0
    // comes back, although the list has an element.
    const std::vector<float> onlyInfinity = {std::numeric_limits<float>::infinity()};
    EXPECT_EQ(IE::GetMin(&onlyInfinity, [](float f) { return f; }), 0.0f);

    // GetMax treats a null source like an empty one and returns a default. The Find variants throw
    // instead, with a different error for empty than for null.
    const std::vector<Vector2Int>* none = nullptr;
    EXPECT_EQ(IE::GetMax(none, [](Vector2Int v) { return v.x; }), Vector2Int(0, 0));
    const std::vector<Keyed> empty;
    EXPECT_EQ(IE::GetMax(&empty, key), Keyed{});
    // Written as try/catch because the message is compared too; ADD_FAILURE marks the path where
    // nothing was thrown.
    try {
        IE::FindMax(&empty, key);
        ADD_FAILURE();
    } catch (const platform::InvalidOperationError& e) {
        EXPECT_EQ(e.Message(), "Sequence is empty.");
    }
    try {
        IE::FindMin(none, [](Vector2Int v) { return v.y; });
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "source");
    }
}

TEST(Collections, PositionalHelpers) {
    const std::vector<std::string> abc = {"a", "b", "c"};
    // An index outside the list, on either side, gives a value instead of throwing. Swap below is
    // stricter, and Get itself throws when the list pointer is null.
    EXPECT_EQ(IE::Get(&abc, 3), "");
    EXPECT_EQ(IE::Get(&abc, -1), "");
    EXPECT_EQ(IE::Get(&abc, 1), "b");
    // Swap works on a copy, which is why abc is compared again right after.
    EXPECT_EQ(IE::Swap(&abc, 0, 2), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(abc, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(IE::Swap(&abc, 1, 1), abc);
    // Index 3 equals the size, the first position past the end.
    EXPECT_THROW(IE::Swap(&abc, 0, 3), platform::IndexOutOfRangeError);
    const std::vector<std::string>* none = nullptr;
    EXPECT_THROW(IE::Get(none, 0), platform::NullReferenceError);
    EXPECT_EQ(IE::Join(abc, ","), "a,b,c");
    EXPECT_EQ(IE::Join(std::vector<std::string>{"x"}, ","), "x");
    EXPECT_EQ(IE::Join(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(IE::Count(&abc, [](const std::string&) { return true; }), 3);
    // Count takes null as zero elements, while Contains two lines down throws on it.
    EXPECT_EQ(IE::Count(none, [](const std::string&) { return true; }), 0);
    EXPECT_TRUE(IE::Contains(&abc, [](const std::string& s) { return s == "b"; }));
    EXPECT_THROW(IE::Contains(none, [](const std::string&) { return true; }), platform::NullReferenceError);
    // The key 1 occurs twice. The build is refused rather than letting the later pair overwrite
    // the earlier one. The extra parentheses below keep the comma between the template arguments
    // from splitting the macro's arguments.
    const std::vector<std::pair<int, int>> pairs = {{1, 2}, {1, 3}};
    EXPECT_THROW((IE::ToDictionary<int, int>(pairs)), platform::ArgumentError);
}

TEST(Collections, IsoListGrowsAndRemovesUnordered) {
    game::M3IsoList<int> list;
    // Storage is allocated on the first Add: capacity goes from 0 to 4, then doubles to 8 when the
    // fifth element arrives.
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(1);
    EXPECT_EQ(list.Capacity(), 4);
    for (int i = 2; i <= 5; ++i) list.Add(i);
    EXPECT_EQ(list.Capacity(), 8);
    // The last element fills the hole: {1, 2, 3, 4, 5} becomes {5, 2, 3, 4}. Index 4 is then out
    // of range although the capacity is 8, because bounds follow the count.
    list.UnorderedRemoveAt(0);
    EXPECT_EQ(list[0], 5);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_THROW(list.UnorderedRemoveAt(4), platform::IndexOutOfRangeError);
    // Four elements are held, so a capacity of 3 would cut one off and is refused.
    EXPECT_THROW(list.set_Capacity(3), platform::ArgumentOutOfRangeError);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 8);
    try {
        list.Pop();
        ADD_FAILURE();
    } catch (const platform::InvalidOperationError& e) {
        EXPECT_EQ(e.Message(), "empty list");
    }
    EXPECT_THROW(game::M3IsoList<int>(-1), platform::ArgumentOutOfRangeError);

    // Places past the count are cleared, so the list keeps nothing alive.
    auto held = std::make_shared<int>(1);
    game::M3IsoList<std::shared_ptr<int>> refs;
    refs.Add(held);
    refs.UnorderedRemoveAt(0);
    // A count of 1 means held is the sole owner; a stale copy in the vacated place would make it
    // 2.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Collections, AssocListKeepsIndicesAfterRemoval) {
    game::M3IsoAssocList<std::string> set;
    EXPECT_TRUE(set.Add("a"));
    EXPECT_TRUE(set.Add("b"));
    EXPECT_TRUE(set.Add("c"));
    EXPECT_FALSE(set.Add("b"));
    // Removing "a" at index 0 moves the last element "c" there, and the index lookup has to follow
    // the move. "b" keeps index 1.
    EXPECT_TRUE(set.Remove("a"));
    EXPECT_EQ(set[0], "c");
    EXPECT_EQ(set[1], "b");
    EXPECT_EQ(set.IndexOf("c"), 0);
    EXPECT_EQ(set.IndexOf("b"), 1);
    EXPECT_TRUE(set.Remove("c"));
    EXPECT_EQ(set.IndexOf("b"), 0);
    EXPECT_FALSE(set.Remove("c"));
    EXPECT_EQ(set.Pop(), "b");
    EXPECT_FALSE(set.Contains("b"));
    EXPECT_EQ(set.Count(), 0);
}

// Chips join and leave the falling set on every step of a refill.
TEST(Collections, AssocListAddingAfterRemovingAllocatesNothingOnceWarm) {
    game::M3IsoAssocList<int> set;
    // Fills to the largest size used later and drains again, so that the storage has reached its
    // peak before counting starts.
    for (int i = 0; i < 16; ++i) set.Add(i);
    while (set.Count() > 0) set.Pop();
    testkit::AllocationCounter count;
    for (int round = 1; round <= 20; ++round) {
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(set.Add(round * 100 + i));
        // Takes out 15, 13, down to 1, each time moving the last element into the hole. The
        // element 14 travels from index 14 to 13, 11 and finally 7, which is the index checked
        // afterwards.
        for (int i = 15; i >= 0; i -= 2) EXPECT_TRUE(set.Remove(round * 100 + i));
        EXPECT_EQ(set.IndexOf(round * 100 + 14), 7);
        while (set.Count() > 0) set.Pop();
    }
    EXPECT_EQ(count.Allocations(), 0);
    // 2000 was the first key of round 20 and has been popped, so lookups must have forgotten it.
    EXPECT_FALSE(set.Contains(2000));
}

TEST(Collections, PriorityQueueOrdersByItsComparer) {
    // A negative result puts a ahead of b, so the smallest value is on top.
    auto natural = [](const int& a, const int& b) { return a < b ? -1 : a > b ? 1 : 0; };
    game::PriorityQueue<int> q(0, natural);
    // A requested capacity of 0 is replaced by 6. Four pushes and then three more make seven,
    // which doubles it to 12.
    EXPECT_EQ(q.Capacity(), 6);
    for (int v : {5, 3, 8, 1}) q.Push(v);
    EXPECT_EQ(q.Top(), 1);
    for (int v : {9, 7, 6}) q.Push(v);
    EXPECT_EQ(q.Capacity(), 12);
    std::vector<int> popped;
    while (q.Count() > 0) popped.push_back(q.Pop());
    EXPECT_EQ(popped, (std::vector<int>{1, 3, 5, 6, 7, 8, 9}));

    // Equal priorities: the first pushed stays on top.
    game::PriorityQueue<std::pair<int, char>> ties(4, [](const auto& a, const auto& b) { return a.first - b.first; });
    ties.Push({1, 'a'});
    ties.Push({1, 'b'});
    EXPECT_EQ(ties.Top().second, 'a');
    ties.Clear();
    EXPECT_EQ(ties.Count(), 0);

    // The comparer ignores its arguments, so a null entry can be queued without being
    // dereferenced. ToList then leaves the null out.
    game::PriorityQueue<std::shared_ptr<int>> refs(2, [](const auto&, const auto&) { return 0; });
    refs.Push(nullptr);
    refs.Push(std::make_shared<int>(4));
    EXPECT_EQ(refs.ToList().size(), 1u);
}

TEST(Collections, PairIsUnordered) {
    const game::Pair<int> xy(1, 2), yx(2, 1), xz(1, 3);
    EXPECT_TRUE(xy == yx);
    // Equal pairs must hash alike, or hashed lookups would miss the swapped form.
    EXPECT_EQ(xy.GetHashCode(), yx.GetHashCode());
    EXPECT_FALSE(xy == xz);
    EXPECT_FALSE(xy.Equals(static_cast<const game::Pair<int>*>(nullptr)));
}

TEST(Collections, ArrayEditsAndPop) {
    std::vector<char> v = {'a', 'b', 'c', 'd'};
    // The element ends up at the target index, with those between shifting by one: forwards here,
    // backwards in the second case.
    game::M3Extensions::MoveElement(v, 0, 2);
    EXPECT_EQ(v, (std::vector<char>{'b', 'c', 'a', 'd'}));
    v = {'a', 'b', 'c', 'd'};
    game::M3Extensions::MoveElement(v, 3, 1);
    EXPECT_EQ(v, (std::vector<char>{'a', 'd', 'b', 'c'}));
    game::M3Extensions::Remove(v, 'z');
    EXPECT_EQ(v.size(), 4u);
    // The popped value goes by its first equal element.
    std::vector<int> p = {7, 1, 7};
    // The value is read from the end, but the first 7 is erased, leaving {1, 7} rather than {7,
    // 1}.
    EXPECT_EQ(game::M3Extensions::Pop(&p), 7);
    EXPECT_EQ(p, (std::vector<int>{1, 7}));
    EXPECT_EQ(game::M3Extensions::Pop(static_cast<std::vector<int>*>(nullptr)), 0);
}

struct Saved {
    int value = 0;
    PLAT_RECORD(Saved, F(value))
};

TEST(Collections, FileHelpersGiveTheDefaultAndLogFailures) {
    const std::string dir = ::testing::TempDir() + "board_m3ext";
    platform::Directory::CreateDirectory(dir);
    const std::string path = dir + "/saved.json";
    // A file left by an earlier run would be loaded in place of the default 5.
    if (platform::File::Exists(path)) platform::File::Delete(path);
    EXPECT_EQ(game::M3Extensions::Load(path, Saved{5}).value, 5);
    game::M3Extensions::Save(Saved{8}, path);
    EXPECT_EQ(game::M3Extensions::Load(path, Saved{5}).value, 8);
    // The text overload writes its argument as it is, which is how broken JSON gets into the file.
    // The last check reads the same raw text back.
    game::M3Extensions::Save(std::string_view("{not json"), path);
    // Capturing starts after the load of the absent file, so the single exception counted belongs
    // to the broken JSON.
    platform::LogCapture log;
    EXPECT_EQ(game::M3Extensions::Load(path, Saved{5}).value, 5);
    EXPECT_EQ(log.Count(platform::LogType::Exception), 1);
    EXPECT_EQ(game::M3Extensions::Load(path), "{not json");
}

}  // namespace
