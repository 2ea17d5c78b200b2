// The collection, enum and sequence helpers.

#include <algorithm>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extensions/ArrayExtension.h"
#include "core/extensions/EnumExtensions.h"
#include "core/extensions/ICollectionExtensions.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "core/extensions/IWeight.h"
#include "core/extensions/NaturalComparer.h"
#include "core/extensions/Singleton.h"
#include "core/extensions/StringHelper.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/EngineRandom.h"
#include "platform/random/SubtractiveRandom.h"

using namespace game;

// Outside the unnamed namespace: not every bit operator the flags macro defines is used here.
namespace extensions_test {
// Pins down the exact results, error texts and edge cases of the collection, enum, sequence,
// comparison and singleton helpers. Random helpers are made predictable in two ways: a result
// forced on the shared EngineRandom just before the call that uses it, or a scripted generator
// passed as an argument. The fixture resets the static registry after each test, so static state
// does not carry over. Three small enums supply the awkward cases: a value with two names, gaps
// between values, and a negative value.
enum class Bits : int32_t { None = 0, One = 1, Two = 2, Four = 4, Uno = 1 };
// The list must repeat each name, Uno too: the tests below rely on five names standing for four
// distinct values.
PLATFORM_FLAGS_ENUM(Bits, None, One, Two, Four, Uno)
}  // namespace extensions_test
using extensions_test::Bits;

namespace {

// The gaps at 1 and 3 catch a step that just adds one to the number: A would then lead to 1, which
// has no name.
enum class Gappy : int32_t { A = 0, B = 2, C = 4, D = 5 };
PLATFORM_ENUM(Gappy, A, B, C, D)
enum class Side : int32_t { Null = -1, Right = 0, Left = 1 };
// Null is declared first, but negative values sort last, so the working order is Right, Left,
// Null.
PLATFORM_ENUM(Side, Null, Right, Left)

// Gives the scripted samples in turn; a draw past the script is a test's mistake.
class ScriptedRandom : public platform::SubtractiveRandom {
public:
    explicit ScriptedRandom(std::vector<double> samples) : samples_(std::move(samples)) {}
    // Lets a test check how many draws a helper made, not just what it did with them.
    size_t Taken() const { return next_; }

protected:
    // The base class builds its range draws on Sample, so scripting this one method controls them:
    // a sample of 0.5 over two places picks the second.
    double Sample() override {
        if (next_ >= samples_.size()) throw platform::MisuseError("scripted random ran out");
        return samples_[next_++];
    }

private:
    std::vector<double> samples_;
    size_t next_ = 0;
};

class ExtensionsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

TEST_F(ExtensionsTest, ArraysAddMoveAndSkipNoneWhenSearching) {
    // A null array counts as an empty one.
    EXPECT_EQ(ArrayExtension::Add<int>(nullptr, {1, 2}), (std::vector<int>{1, 2}));
    std::vector<int> a{7};
    EXPECT_EQ(ArrayExtension::Add(a, {1}), (std::vector<int>{7, 1}));
    // Add returns a new array and leaves its input as it was.
    EXPECT_EQ(a, (std::vector<int>{7}));
    std::vector<std::shared_ptr<int>> refs{nullptr, std::make_shared<int>(1)};
    // The list does hold a null pointer, but a search for null reports false.
    EXPECT_FALSE(ArrayExtension::Contains(refs, std::shared_ptr<int>()));
    EXPECT_TRUE(ArrayExtension::Contains(refs, refs[1]));
    struct Case {
        int from, to;
        std::string result;
    };
    // The element is taken out first and then inserted at the target index of what is left: moving
    // 0 to 2 in "abcd" gives "bcd", then "bcad".
    for (const Case& c : {Case{0, 2, "bcad"}, Case{3, 1, "adbc"}, Case{1, 1, "abcd"}}) {
        std::vector<char> v{'a', 'b', 'c', 'd'};
        ArrayExtension::MoveElement(v, c.from, c.to);
        EXPECT_EQ(std::string(v.begin(), v.end()), c.result) << c.from << "->" << c.to;
    }
    std::vector<char> v{'a'};
    // The target must be an existing index; the size itself is refused and does not mean "append".
    EXPECT_THROW(ArrayExtension::MoveElement(v, 0, 1), platform::IndexOutOfRangeError);
    ArrayExtension::Fill(v, 'z');
    EXPECT_EQ(v[0], 'z');
}

TEST_F(ExtensionsTest, EnumStepsWrapSkipIgnoredValuesAndSortNegativesLast) {
    using G = Gappy;
    EXPECT_EQ(EnumExtensions::Next(G::D), G::A);
    EXPECT_EQ(EnumExtensions::Prev(G::A), G::D);
    // C is ignored, so the step from B goes on to D.
    EXPECT_EQ(EnumExtensions::Next(G::B, {G::C}), G::D);
    // Left is the highest value that is not negative, so the next one is Null, and one more step
    // wraps round to Right.
    EXPECT_EQ(EnumExtensions::Next(Side::Left), Side::Null);
    EXPECT_EQ(EnumExtensions::Next(Side::Null), Side::Right);
    try {
        // The source itself may not be in the ignored set, even though other values are left to
        // step to.
        EnumExtensions::Next(G::C, {G::C});
        // Reached only if the call above did not throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "Source Enum value can't be ignored");
    }
    try {
        EnumExtensions::GetValues<G>({G::A, G::B, G::C, G::D});
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "Enum is empty");
    }
    EXPECT_EQ(EnumExtensions::GetValues<Bits>().size(), 4u) << "a value named twice counts once";
    // 5 is 1 + 4. None is included because zero bits are contained in any value, and the walk goes
    // over names, so the value 1 appears twice, as One and as Uno.
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<Bits>(5)),
              (std::vector<Bits>{Bits::None, Bits::One, Bits::Uno, Bits::Four}));
}

TEST_F(ExtensionsTest, CollectionsGiveTheDefaultWhenEmptyAndPopRemovesTheFirstEqual) {
    std::vector<std::string> empty;
    // Empty and null collections both give a default value, so "" may mean "nothing there" as well
    // as an empty element.
    EXPECT_EQ(ICollectionExtensions::GetRandom(empty), "");
    EXPECT_EQ(ICollectionExtensions::GetRandom<std::vector<std::string>>(nullptr), "");
    std::list<std::string> items{"x", "y", "z"};
    // Fixes the next integer draw, here index 2. A list has no indexing, so the helper must also
    // work by walking to the element.
    platform::EngineRandom::ForceInt(2);
    EXPECT_EQ(ICollectionExtensions::GetRandom(items), "z");
    std::vector<std::string> l{"x", "y", "x"};
    // Takes the first element; the other "x" further back stays.
    EXPECT_EQ(ICollectionExtensions::Pop(l), "x");
    EXPECT_EQ(l, (std::vector<std::string>{"y", "x"}));
    EXPECT_EQ(ICollectionExtensions::Pop(empty), "");
}

TEST_F(ExtensionsTest, ExtremesKeepTheEarliestOfEqualKeys) {
    using P = std::pair<char, int>;
    const std::vector<P> items{{'a', 3}, {'b', 5}, {'c', 5}};
    int calls = 0;
    auto key = [&](const P& p) {
        ++calls;
        return p.second;
    };
    EXPECT_EQ(IEnumarableExtensions::FindMax(items, key).first, 'b');
    // The key is computed once for each element, not once for each comparison, which matters when
    // the selector is costly or has side effects.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(IEnumarableExtensions::FindMin(std::vector<P>{{'a', 2}, {'b', 2}}, key).first, 'a');
    try {
        IEnumarableExtensions::FindMax(std::vector<P>{}, key);
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "Sequence is empty.");
    }
    // A null sequence and an empty one fail with different error types.
    EXPECT_THROW(IEnumarableExtensions::FindMin<std::vector<P>>(nullptr, key), platform::ArgumentNullError);
}

TEST_F(ExtensionsTest, InsertionSortIsStableAndNamesItsMissingArguments) {
    // The letters record the starting order. Sorted by number, the 1s must stay b, d and the 2s a,
    // c, which gives "ebdac".
    std::vector<std::pair<int, char>> v{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
    IEnumarableExtensions::InsertionSort<std::pair<int, char>>(
        &v, [](const auto& x, const auto& y) { return x.first - y.first; });
    std::string order;
    for (auto& p : v) order += p.second;
    EXPECT_EQ(order, "ebdac");
    try {
        // Both arguments are missing, and the list is the one reported, so it is checked first.
        IEnumarableExtensions::InsertionSort<int>(nullptr, nullptr);
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "list");
    }
    std::vector<int> ints;
    try {
        // The comparison is required even for an empty list, where it would not be called.
        IEnumarableExtensions::InsertionSort<int>(&ints, nullptr);
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "comparison");
    }
}

struct Weighted final : IWeight {
    explicit Weighted(float w_) : w(w_) {}
    float GetWeight() const override { return w; }
    float w;
};

TEST_F(ExtensionsTest, TheWeightedIndexAtItsEdgesAlwaysIndexesTheList) {
    struct Case {
        std::vector<float> weights;
        float draw;  // forced result of the float range
        int index;
    };
    // The pick is the first item whose running sum is not below the draw. For weights 1, 2, 1 the
    // sums are 1, 3, 4: a draw of 1.0 stops at index 0, 1.5 at index 1 and 4.0 at index 2.
    const std::vector<Case> cases = {
        {{0, 0}, 0.0f, 0},           // r 0: the first weight 0 is not below it
        {{1, 2, 1}, 0.0f, 0},
        {{1, 2, 1}, 1.0f, 0},        // equal to the first weight: still the first
        {{1, 2, 1}, 1.5f, 1},
        {{1, 2, 1}, 4.0f, 2},        // the total itself
        {{0, 3, 0}, 3.0f, 1},
        {{0.1f, 0.2f, 0.3f}, 0.6f, 2},
    };
    for (const Case& c : cases) {
        std::vector<Weighted> items;
        for (float w : c.weights) items.emplace_back(w);
        // Forced anew in each round, because one call uses up one forced result.
        platform::EngineRandom::ForceFloat(c.draw);
        EXPECT_EQ(IEnumarableExtensions::GetRandomIndexByWeights(items), c.index) << "draw " << c.draw;
    }
    // An empty list also gives 0, though it has no element there, so a caller must check for
    // emptiness before indexing.
    EXPECT_EQ(IEnumarableExtensions::GetRandomIndexByWeights(std::vector<Weighted>{}), 0);
    // With these weights, float rounding leaves a draw of the full total above every running sum:
    // the last item of positive weight is given, never the count.
    std::vector<std::shared_ptr<IWeight>> refs{std::make_shared<Weighted>(0.01f), std::make_shared<Weighted>(0.05f)};
    platform::EngineRandom::ForceFloat(0.01f + 0.05f);
    // The items are shared pointers here and plain values above; the helper accepts both.
    EXPECT_EQ(IEnumarableExtensions::GetRandomIndexByWeights(refs), 1);
    EXPECT_THROW(IEnumarableExtensions::GetRandomIndexByWeights<std::vector<Weighted>>(nullptr),
                 platform::ArgumentNullError);
}

TEST_F(ExtensionsTest, MedianIsTheLowerMiddleAndQuickselectFindsEveryRank) {
    std::vector<int> even{5, 1, 4, 2};
    // Sorted, the values are 1, 2, 4, 5, and of the two middle ones the lower is taken, without
    // averaging.
    EXPECT_EQ(IEnumarableExtensions::Median(even), 2);
    // The search partitions the list in place. A caller that needs the order kept must pass a copy
    // or use the form with a selector.
    EXPECT_NE(even, (std::vector<int>{5, 1, 4, 2})) << "the list is reordered";
    std::vector<float> six{6, 3, 1, 5, 2, 4};
    EXPECT_EQ(IEnumarableExtensions::Median(six), 3.0f);
    std::vector<int> one{9};
    EXPECT_EQ(IEnumarableExtensions::Median(one), 9);
    std::vector<int> none;
    EXPECT_THROW(IEnumarableExtensions::Median(none), platform::ArgumentOutOfRangeError);
    const std::vector<std::pair<int, double>> records{{1, 30.0}, {2, 10.0}, {3, 20.0}, {4, 40.0}};
    EXPECT_EQ(IEnumarableExtensions::Median(records, [](const auto& r) { return r.second; }), 20.0);
    EXPECT_EQ(records[0].second, 30.0) << "the sequence form leaves its input alone";
    const std::vector<int> sorted{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    platform::SubtractiveRandom rnd(7);
    for (int n = 0; n < 10; ++n) {
        // Filled afresh for each rank, since the previous search has reordered it. Odd ranks use
        // the seeded generator and even ones pass null, so both ways of calling are covered.
        std::vector<int> v{7, 3, 9, 0, 5, 1, 8, 2, 6, 4};
        EXPECT_EQ(IEnumarableExtensions::NthOrderStatistic(v, n, n % 2 ? &rnd : nullptr), sorted[static_cast<size_t>(n)]);
    }
}

TEST_F(ExtensionsTest, ShuffleKeepsTheElements) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    IEnumarableExtensions::Shuffle(v);
    std::vector<int> s = v;
    // The draws are not forced, so the resulting order is unknown; sorting shows just that nothing
    // was lost or doubled.
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ExtensionsTest, ListShuffleSwapsEachPlaceFrontToBackWithADrawFromTheRest) {
    // Samples pick j = i + floor(sample * (count - i)); one draw per place, the last included.
    struct Case {
        std::vector<double> samples;
        std::string result;
    };
    // The second script, traced: 0.99 * 4 picks place 3 and gives "dbca"; 0.0 leaves place 1
    // alone; 0.5 * 2 picks place 3 again and gives "dbac"; the last draw can only pick itself.
    for (const Case& c : {Case{{0.0, 0.0, 0.0, 0.0}, "abcd"}, Case{{0.99, 0.0, 0.5, 0.0}, "dbac"},
                          Case{{0.3, 0.99, 0.99, 0.0}, "bdac"}}) {
        std::vector<char> v{'a', 'b', 'c', 'd'};
        ScriptedRandom random(c.samples);
        IListExtensions::Shuffle(v, random);
        EXPECT_EQ(std::string(v.begin(), v.end()), c.result) << c.result;
        // The draw for the last place changes nothing, but it still advances the generator.
        // Leaving it out would shift later results from the same seed.
        EXPECT_EQ(random.Taken(), 4u);
    }
    std::vector<char> empty;
    // With an empty script a single draw would throw, so this also shows that an empty list asks
    // for none.
    ScriptedRandom none({});
    IListExtensions::Shuffle(empty, none);
    EXPECT_EQ(none.Taken(), 0u);
}

TEST_F(ExtensionsTest, ListDrawGivesDistinctElementsOrFailsWhenTooFew) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    // Covers both limits: nothing drawn, and the whole list drawn.
    for (int count : {0, 1, 3, 5}) {
        std::vector<int> drawn = IListExtensions::GetRandom(five, count);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(count));
        // Sorting brings equal values together, so that adjacent_find can see a repeat.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end()) << "count " << count;
        for (int d : drawn) EXPECT_TRUE(d >= 1 && d <= 5);
    }
    const std::list<int> two{1, 2};
    // A null source counts as having no elements and fails with the same text as one that is too
    // short.
    for (const std::list<int>* source : {&two, static_cast<const std::list<int>*>(nullptr)}) {
        try {
            IListExtensions::GetRandom(source, 3);
            ADD_FAILURE() << "a draw beyond the collection";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Message(), "ICollection elements count lower then target.");
        }
    }
}

TEST_F(ExtensionsTest, PopRandomAndRemoveAtLeaveTheRestInOrder) {
    std::vector<std::string> items{"x", "y", "x", "z"};
    // Index 2 holds the second "x", but removal goes by equality, so the one at index 0 disappears
    // and the rest keep their order.
    platform::EngineRandom::ForceInt(2);
    EXPECT_EQ(ICollectionExtensions::PopRandom(items), "x");
    EXPECT_EQ(items, (std::vector<std::string>{"y", "x", "z"})) << "the first equal element goes";
    std::vector<std::string> empty;
    EXPECT_EQ(ICollectionExtensions::PopRandom(empty), "");
    EXPECT_EQ(ICollectionExtensions::PopRandom<std::vector<std::string>>(nullptr), "");

    const std::vector<int> a{1, 2, 3};
    struct Case {
        int index;
        std::vector<int> result;
    };
    // An index at or past the end removes nothing and gives back the same contents, without an
    // error.
    for (const Case& c : {Case{0, {2, 3}}, Case{2, {1, 2}}, Case{3, {1, 2, 3}}, Case{9, {1, 2, 3}}})
        EXPECT_EQ(ArrayExtension::RemoveAt(a, c.index), c.result) << "index " << c.index;
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ArrayExtension::RemoveAt<int>(nullptr, 0).empty());
}

TEST_F(ExtensionsTest, EnumCountsNamesParsesIgnoringCaseAndPicksForwardPastExceptions) {
    // Counts names, so One and Uno both count, unlike GetValues, which gives four distinct values.
    EXPECT_EQ(Enum::Count<Bits>(), 5) << "every name counts";
    EXPECT_EQ(Enum::GetValues<Side>(), (std::vector<Side>{Side::Right, Side::Left, Side::Null}));
    // The arguments are the values to leave out, not the ones to return.
    EXPECT_EQ(Enum::GetValues<Gappy>({Gappy::B, Gappy::D}), (std::vector<Gappy>{Gappy::A, Gappy::C}));
    EXPECT_EQ(Enum::Parse("lEFT", Side::Right), Side::Left);
    // Besides unknown names, the fallback is given for numbers, lists of names and text with a
    // leading space; nothing is trimmed.
    for (const char* text : {"", "Up", "1", "Left, Right", " Left"})
        EXPECT_EQ(Enum::Parse(text, Side::Null), Side::Null) << "'" << text << "'";

    // Gappy in order: A B C D. A drawn start walks forward, wrapping, past excepted values.
    struct Case {
        int start;
        std::initializer_list<Gappy> except;
        Gappy picked;
    };
    // From start 1, B and C are excepted, so D is picked; from start 3, D is excepted and the walk
    // wraps to A. When all are excepted the drawn start, C, is returned after all, so the result
    // can be an excepted value.
    for (const Case& c : {Case{2, {}, Gappy::C}, Case{1, {Gappy::B, Gappy::C}, Gappy::D},
                          Case{3, {Gappy::D}, Gappy::A}, Case{2, {Gappy::A, Gappy::B, Gappy::C, Gappy::D}, Gappy::C}}) {
        platform::EngineRandom::ForceInt(c.start);
        EXPECT_EQ(Enum::PickRandom<Gappy>(c.except), c.picked) << "start " << c.start;
        // An excepted value is passed by walking on, not by drawing again, so the number of draws
        // does not depend on the exceptions.
        EXPECT_EQ(platform::EngineRandom::PendingForced(), 0) << "one draw only";
    }
}

TEST_F(ExtensionsTest, ToSerializedDictionaryRefusesARepeatedKey) {
    const std::vector<std::string> words{"one", "three"};
    auto d = IEnumarableExtensions::ToSerializedDictionary(
        &words, [](const std::string& w) { return w; }, [](const std::string& w) { return static_cast<int>(w.size()); });
    EXPECT_EQ(d.At("three"), 5);
    const std::vector<std::string> twice{"a", "a"};
    // A repeated key is an error; the later entry does not overwrite the earlier one.
    EXPECT_THROW(IEnumarableExtensions::ToSerializedDictionary(
                     &twice, [](const std::string& w) { return w; }, [](const std::string&) { return 0; }),
                 platform::ArgumentError);
    std::function<std::string(const std::string&)> none;
    try {
        // Both selectors are empty, and the one for the key is reported first.
        IEnumarableExtensions::ToSerializedDictionary(&words, none, none);
        ADD_FAILURE();
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.Message(), "keySelector");
    }
}

TEST_F(ExtensionsTest, NaturalOrderComparesDigitRunsByValue) {
    const NaturalComparer c;
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    // Digits compare as numbers, so 2 comes before 10, and other characters by code, so "B" comes
    // before "a". Equal numbers may still differ in order, as "a05" after "a5" shows. A result of
    // 0 does not prove that the texts are the same: "a10b" and "a010" compare as 0.
    const Case cases[] = {
        {"Item2", "Item10", -1}, {"Item10", "Item2", 1}, {"a05", "a5", 1}, {"a5", "a05", -1},
        {"abc", "abd", -1},      {"a10b", "a010", 0},    {"x", "x", 0},    {"", "a", -1},
        {"B", "a", -1},          {"a\xD9\xA3", "a2", 1},  // ARABIC-INDIC THREE is a digit
    };
    for (const Case& k : cases) {
        const int r = c.Compare(std::string_view(k.x), std::string_view(k.y));
        // Reduces the result to -1, 0 or 1, because its sign is what counts, not its size.
        EXPECT_EQ((r > 0) - (r < 0), k.sign) << k.x << " vs " << k.y;
    }
    const std::string s = "a";
    // Null sorts before a string, and two nulls are equal.
    EXPECT_EQ(c.Compare(nullptr, &s), -1);
    EXPECT_EQ(c.Compare(&s, nullptr), 1);
    EXPECT_EQ(c.Compare(nullptr, nullptr), 0);
    std::vector<std::string> names{"Item10", "Item2", "Item1"};
    // The comparer also serves directly as the less-than test of std::sort. Plain text order would
    // put Item10 before Item2.
    std::sort(names.begin(), names.end(), c);
    EXPECT_EQ(names, (std::vector<std::string>{"Item1", "Item2", "Item10"}));
}

TEST_F(ExtensionsTest, RevenueKeepsEveryDecimalPlaceWithAPoint) {
    EXPECT_EQ(StringHelper::GetRevenueString(platform::Decimal::Parse("4.99")), "4.99");
    // The decimal remembers how many places it was written with, so the zeros stay. Nothing is
    // padded to two places either, and thousands get no separator.
    EXPECT_EQ(StringHelper::GetRevenueString(platform::Decimal::Parse("5.000")), "5.000");
    EXPECT_EQ(StringHelper::GetRevenueString(platform::Decimal::Parse("1234.5")), "1234.5");
}

struct Counter {
    int n = 0;
};

TEST_F(ExtensionsTest, SingletonIsMadeOnceAndForgottenWithTheRuntime) {
    Singleton<Counter>::Instance().n = 3;
    EXPECT_EQ(&Singleton<Counter>::Instance(), &Singleton<Counter>::Instance());
    EXPECT_EQ(Singleton<Counter>::Instance().n, 3);
    // Drops the instance, so a reference taken earlier must not be used after this. The next
    // access makes a new Counter, which starts from 0 again.
    platform::StaticRegistry::ResetAll();
    EXPECT_EQ(Singleton<Counter>::Instance().n, 0);
}

}  // namespace
