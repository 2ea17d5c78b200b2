/*
 * Checks the LINQ-style queries, the list helpers and the boxed value against the behaviour of
 * their .NET counterparts: stable ordering, exception kinds and messages, NaN handling, overflow
 * and strict unboxing. Most query tests run over the small table kItems, whose grades and prices
 * repeat so that ties show whether source order is kept. Names reduces a result to its item names
 * for comparison, and ErrorOf turns a thrown error into its message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Boxed.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/base/Linq.h"
#include "platform/base/Lists.h"

using namespace platform;

namespace {
// Has equality but no hash, so Distinct and GroupBy over whole items must work by comparing them.
struct Item {
    std::string name;
    int grade;
    int price;
    bool operator==(const Item&) const = default;
};

// Takes any range of Item, so ordered results, group contents and plain vectors can all be
// compared as lists of names.
std::vector<std::string> Names(const auto& items) {
    std::vector<std::string> r;
    for (const Item& i : items) r.push_back(i.name);
    return r;
}

// Grade 1 is held by b, d; grade 2 by a, c, f; grade 3 by e. Price 10 is held by b, c, f; price 20
// by e; price 30 by a, d. The expected orders below follow from these ties.
const std::vector<Item> kItems = {
    {"a", 2, 30}, {"b", 1, 10}, {"c", 2, 10}, {"d", 1, 30}, {"e", 3, 20}, {"f", 2, 10},
};

// Catches InvalidOperationError only: any other exception type leaves the function and fails the
// test.
template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        return e.Message();
    }
    // Equals none of the expected messages, so a call that fails to throw shows up as a mismatch.
    return "no error";
}
}  // namespace

TEST(Linq, OrderByIsStableAndThenByBreaksTies) {
    EXPECT_EQ(Names(Linq::OrderBy(kItems, [](const Item& i) { return i.grade; })),
              (std::vector<std::string>{"b", "d", "a", "c", "f", "e"}));
    // Descending turns the order of the grades around but not the order within a tie: a, c, f stay
    // in source order.
    EXPECT_EQ(Names(Linq::OrderByDescending(kItems, [](const Item& i) { return i.grade; })),
              (std::vector<std::string>{"e", "a", "c", "f", "b", "d"}));
    const auto byGradeThenPrice =
        Linq::ThenBy(Linq::OrderBy(kItems, [](const Item& i) { return i.grade; }), [](const Item& i) { return i.price; });
    // Within grade 2 the prices are a 30, c 10, f 10, so c and f move ahead of a and keep their
    // own order, as their prices tie too.
    EXPECT_EQ(Names(byGradeThenPrice), (std::vector<std::string>{"b", "d", "c", "f", "a", "e"}));
    const auto priceDescThenName = Linq::ThenByDescending(
        Linq::OrderByDescending(kItems, [](const Item& i) { return i.price; }), [](const Item& i) { return i.name; });
    // Price 30 gives d, a by descending name, then e at 20, then f, c, b at 10.
    EXPECT_EQ(Names(priceDescThenName), (std::vector<std::string>{"d", "a", "e", "f", "c", "b"}));
    // A caller's comparison: by name, reversed.
    EXPECT_EQ(Names(Linq::OrderBy(kItems, [](const Item& i) { return i.name; },
                                  [](const std::string& x, const std::string& y) { return y.compare(x); })),
              (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
}

TEST(Linq, NaNKeysOrderFirstWithoutBreakingTheSort) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> keys;
    // Every seventh key from 0 is NaN, 29 of the 200, scattered among the numbers. NaN compares
    // false with everything, so a plain less-than would not be a valid ordering for a sort.
    for (int i = 0; i < 200; ++i) keys.push_back(i % 7 == 0 ? nan : static_cast<double>((i * 37) % 101));
    const std::vector<double> sorted = Linq::OrderBy(keys, [](double d) { return d; }).ToList();
    ASSERT_EQ(sorted.size(), keys.size());
    const int nans = Linq::Count(keys, [](double d) { return std::isnan(d); });
    for (int i = 0; i < nans; ++i) EXPECT_TRUE(std::isnan(sorted[static_cast<size_t>(i)]));
    // Starts behind the NaNs, because is_sorted says nothing useful about a range that contains
    // them.
    EXPECT_TRUE(std::is_sorted(sorted.begin() + nans, sorted.end()));
}

TEST(Linq, DistinctAndGroupByKeepFirstOccurrenceOrder) {
    EXPECT_EQ(Linq::Distinct(std::vector<int>{3, 1, 3, 2, 1, 5}), (std::vector<int>{3, 1, 2, 5}));
    // Groups come in the order their keys first appear: a brings 30, b brings 10, e brings 20. The
    // keys themselves are not sorted.
    const auto groups = Linq::GroupBy(kItems, [](const Item& i) { return i.price; });
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Key, 30);
    EXPECT_EQ(Names(groups[0].items), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(groups[1].Key, 10);
    EXPECT_EQ(Names(groups[1].items), (std::vector<std::string>{"b", "c", "f"}));
    EXPECT_EQ(groups[2].Key, 20);
    // Records without a hash compare one by one.
    const std::vector<Item> twice = Linq::Concat(kItems, kItems);
    EXPECT_EQ(Linq::Distinct(twice), kItems);
    // The key is a record with name and price blanked, so two keys are equal exactly when the
    // grades are. The doubled list gives three groups, each with its members from both halves in
    // sequence.
    const auto byRecord = Linq::GroupBy(twice, [](const Item& i) { return Item{"", i.grade, 0}; });
    ASSERT_EQ(byRecord.size(), 3u);
    EXPECT_EQ(byRecord[0].Key.grade, 2);
    EXPECT_EQ(Names(byRecord[0].items), (std::vector<std::string>{"a", "c", "f", "a", "c", "f"}));
    const auto byName = Linq::ToDictionary(kItems, [](const Item& i) { return i.name; });
    EXPECT_EQ(byName.At("e").grade, 3);
    // a and c share grade 2, and a repeated key is an error here rather than an overwrite.
    EXPECT_THROW(Linq::ToDictionary(kItems, [](const Item& i) { return i.grade; }), ArgumentError);
}

TEST(Linq, ElementOperatorsOnEmptyAndAmbiguousSequences) {
    const std::vector<int> empty;
    const std::vector<int> two{4, 9};
    struct Case {
        std::string actual;
        const char* expected;
    };
    const auto isBig = [](int x) { return x > 100; };
    // The calls run while this array is being built, so each entry already holds its message when
    // the loop compares them.
    const Case cases[] = {
        {ErrorOf([&] { Linq::First(empty); }), "Sequence contains no elements"},
        {ErrorOf([&] { Linq::First(two, isBig); }), "Sequence contains no matching element"},
        {ErrorOf([&] { Linq::Last(empty); }), "Sequence contains no elements"},
        {ErrorOf([&] { Linq::Single(empty); }), "Sequence contains no elements"},
        {ErrorOf([&] { Linq::Single(two); }), "Sequence contains more than one element"},
        {ErrorOf([&] { Linq::Single(two, [](int x) { return x > 0; }); }), "Sequence contains more than one matching element"},
        {ErrorOf([&] { Linq::SingleOrDefault(two); }), "Sequence contains more than one element"},
        {ErrorOf([&] { Linq::Max(empty); }), "Sequence contains no elements"},
        {ErrorOf([&] { Linq::Min(empty); }), "Sequence contains no elements"},
        {ErrorOf([&] { Linq::Average(empty); }), "Sequence contains no elements"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(Linq::FirstOrDefault(empty), 0);
    EXPECT_EQ(Linq::FirstOrDefault(two, isBig), 0);
    // A given fallback takes the place of the element type's zero value.
    EXPECT_EQ(Linq::FirstOrDefault(empty, 7), 7);
    EXPECT_EQ(Linq::LastOrDefault(two), 9);
    EXPECT_EQ(Linq::SingleOrDefault(empty), 0);
}

TEST(Linq, AggregatesFollowDotNetArithmetic) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Max and Min treat NaN differently, as NaN counts as smaller than every number: Max passes
    // over it while there is a number to return, whereas a single NaN decides Min.
    EXPECT_EQ(Linq::Max(std::vector<double>{nan, 1.0, nan, 3.0}), 3.0);
    EXPECT_TRUE(std::isnan(Linq::Max(std::vector<double>{nan, nan})));
    EXPECT_TRUE(std::isnan(Linq::Min(std::vector<double>{1.0, nan, -5.0})));
    EXPECT_EQ(Linq::Min(std::vector<int>{4, -2, 7}), -2);
    EXPECT_EQ(Linq::Max(kItems, [](const Item& i) { return i.price; }), 30);
    // Floats accumulate in double: in float the 1 would be lost.
    EXPECT_EQ(Linq::Sum(std::vector<float>{1e8f, 1.0f, -1e8f}), 1.0f);
    EXPECT_EQ(Linq::Sum(kItems, [](const Item& i) { return i.price; }), 110);
    // The sum of ints is checked and throws instead of wrapping around. The next line adds the
    // same two values as 64-bit integers and gets 2147483648.
    EXPECT_THROW(Linq::Sum(std::vector<int>{std::numeric_limits<int>::max(), 1}), OverflowError);
    EXPECT_EQ(Linq::Sum(std::vector<int64_t>{std::numeric_limits<int>::max(), 1}), int64_t{2147483648});
    // The average of ints is a double, so 3 / 2 keeps its fraction.
    EXPECT_EQ(Linq::Average(std::vector<int>{1, 2}), 1.5);
    EXPECT_EQ(Linq::Count(kItems, [](const Item& i) { return i.grade == 2; }), 3);
    EXPECT_TRUE(Linq::Any(kItems));
    EXPECT_FALSE(Linq::Any(std::vector<int>{}));
    // The predicate is never true, but All over an empty sequence holds because no element
    // contradicts it.
    EXPECT_TRUE(Linq::All(std::vector<int>{}, [](int) { return false; }));
    EXPECT_TRUE(Linq::Contains(std::vector<int>{1, 2}, 2));
}

TEST(Linq, ProjectionsAndSlices) {
    const std::vector<int> v{5, 6, 7, 8};
    EXPECT_EQ(Linq::Where(v, [](int x) { return x % 2 == 0; }), (std::vector<int>{6, 8}));
    EXPECT_EQ(Linq::Select(v, [](int x) { return std::to_string(x); }), (std::vector<std::string>{"5", "6", "7", "8"}));
    EXPECT_EQ(Linq::Take(v, 2), (std::vector<int>{5, 6}));
    // A negative count acts as zero for Take and Skip, and a count beyond the end is cut to the
    // length; neither throws.
    EXPECT_EQ(Linq::Take(v, -1), (std::vector<int>{}));
    EXPECT_EQ(Linq::Take(v, 9), v);
    EXPECT_EQ(Linq::Skip(v, 3), (std::vector<int>{8}));
    EXPECT_EQ(Linq::Skip(v, -2), v);
    // Drops only the leading run that matches, so it stops testing at 7.
    EXPECT_EQ(Linq::SkipWhile(v, [](int x) { return x < 7; }), (std::vector<int>{7, 8}));
    EXPECT_EQ(Linq::Reverse(v), (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(Linq::ElementAt(v, 3), 8);
    // Four elements make 3 the last valid index.
    EXPECT_THROW(Linq::ElementAt(v, 4), ArgumentOutOfRangeError);
    // Dictionaries enumerate their pairs in .NET order.
    Dictionary<std::string, int> d{{"x", 1}, {"y", 2}};
    EXPECT_EQ(Linq::Select(d, [](const auto& p) { return p.Key; }), (std::vector<std::string>{"x", "y"}));
}

TEST(Lists, DotNetListOperations) {
    std::vector<int> v{1, 2, 3};
    // An index equal to the size is allowed and appends; one past that, 6 for the five elements
    // checked below, throws.
    Lists::Insert(v, 3, 4);
    Lists::Insert(v, 0, 0);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_THROW(Lists::Insert(v, 6, 9), ArgumentOutOfRangeError);
    EXPECT_THROW(Lists::Insert(v, -1, 9), ArgumentOutOfRangeError);
    Lists::RemoveAt(v, 1);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 3, 4}));
    // The list now has four elements. Unlike Insert, RemoveAt needs an existing element, so an
    // index equal to the size throws.
    EXPECT_THROW(Lists::RemoveAt(v, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(Lists::At(v, -1), ArgumentOutOfRangeError);
    EXPECT_EQ(Lists::IndexOf(v, 3), 2);
    EXPECT_EQ(Lists::IndexOf(v, 9), -1);
    // Returns how many went: 0, 2 and 4.
    EXPECT_EQ(Lists::RemoveAll(v, [](int x) { return x % 2 == 0; }), 3);
    EXPECT_EQ(v, (std::vector<int>{3}));
    std::vector<int> w{1, 2, 1, 3};
    // Takes out the first match only; the second 1 stays.
    EXPECT_TRUE(Lists::Remove(w, 1));
    EXPECT_EQ(w, (std::vector<int>{2, 1, 3}));
    // Source and target are the same vector, so the copy has to survive the growth of its own
    // source and stop after the original three elements.
    Lists::AddRange(w, w);
    EXPECT_EQ(w, (std::vector<int>{2, 1, 3, 2, 1, 3}));
    EXPECT_EQ(Lists::GetRange(w, 1, 2), (std::vector<int>{1, 3}));
    // The list has six elements, so a start of 5 leaves room for one, not two.
    EXPECT_THROW(Lists::GetRange(w, 5, 2), ArgumentError);
    Lists::Reverse(w);
    EXPECT_EQ(w, (std::vector<int>{3, 1, 2, 3, 1, 2}));
}

TEST(Lists, SortIsStableAndSurvivesInconsistentComparisons) {
    std::vector<Item> items = kItems;
    // A three-way comparison: negative means a goes first, zero keeps the present order. The
    // prices are small, so the subtraction cannot overflow.
    Lists::Sort(items, [](const Item& a, const Item& b) { return a.price - b.price; });
    EXPECT_EQ(Names(items), (std::vector<std::string>{"b", "c", "f", "e", "a", "d"}));
    // A comparison that always says "before" must not read outside the list or lose elements.
    std::vector<int> v;
    for (int i = 0; i < 100; ++i) v.push_back(i);
    Lists::Sort(v, [](int, int) { return -1; });
    // The order left by such a comparison is of no interest. Sorting a copy properly shows that
    // each of 0 to 99 is still there.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

TEST(Boxed, KindsAndDotNetEquality) {
    EXPECT_TRUE(Boxed().IsNull());
    EXPECT_EQ(Boxed(1).kind(), Boxed::Kind::Int32);
    EXPECT_EQ(Boxed(int64_t{1}).kind(), Boxed::Kind::Int64);
    EXPECT_EQ(Boxed(1.5f).kind(), Boxed::Kind::Float);
    EXPECT_EQ(Boxed("text").kind(), Boxed::Kind::String);
    // An enum value is boxed as its 32-bit integer.
    EXPECT_EQ(Boxed(Boxed::Kind::Double).kind(), Boxed::Kind::Int32);
    EXPECT_EQ(Boxed(1), Boxed(1));
    // The kind is part of equality, so equal numbers in different types differ.
    EXPECT_NE(Boxed(1), Boxed(int64_t{1}));
    EXPECT_NE(Boxed(1.0f), Boxed(1.0));
    EXPECT_EQ(Boxed("a"), Boxed(std::string("a")));
    EXPECT_EQ(Boxed(7).Get<int32_t>(), 7);
    // Unboxing needs the exact kind: even a widening from 32 to 64 bits throws, and so does a null
    // box.
    EXPECT_THROW(Boxed(7).Get<int64_t>(), InvalidCastError);
    EXPECT_THROW(Boxed().Get<int32_t>(), InvalidCastError);
    EXPECT_STREQ(Boxed(uint64_t{3}).TypeName(), "System.UInt64");
    double n = 0;
    // Numeric conversion is looser than Get: any width may be read as a double, but a bool is not
    // a number.
    EXPECT_TRUE(Boxed(uint8_t{200}).TryGetNumber(n));
    EXPECT_EQ(n, 200.0);
    EXPECT_FALSE(Boxed(true).TryGetNumber(n));
    EXPECT_EQ(std::hash<Boxed>{}(Boxed("k")), std::hash<Boxed>{}(Boxed("k")));
}
