/*
 * Fixes how many values the seeded random functions consume and that their results follow
 * platform::SubtractiveRandom. The fixture seeds the generator and listens to its announcements,
 * so tests can count draws and compare them with a reference generator given the same seed. The
 * generator is state shared by all CR calls, which makes call order matter: one extra or dropped
 * draw shifts every later result for that seed. Tests that need a known starting point call Init
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <vector>

#include "BoardFixtures.h"
#include "board/engine/ConsequentRandom.h"
#include "platform/base/StaticState.h"
#include "platform/random/SubtractiveRandom.h"

namespace CR = game::ConsequentRandom;

namespace {

// Seeds with 42 and then subscribes. Some tests call Init again and still count draws, so the
// subscription has to survive reseeding.
class ConsequentRandomTest : public board_test::CleanState {
protected:
    void SetUp() override {
        CleanState::SetUp();
        CR::Init(42);
        CR::ValueGenerated() += counter;
    }

    // Values announced since the last clear. Tests clear it just before the call they measure.
    std::vector<double> drawn;
    platform::Delegate<void(double)> counter = [this](double v) { drawn.push_back(v); };
};

TEST_F(ConsequentRandomTest, DrawsPerOperation) {
    const std::vector<int> empty, three = {1, 2, 3};
    const std::list<int> emptySequence, sequence = {4, 5};
    const std::vector<int>* absent = nullptr;
    struct Case {
        const char* name;
        std::function<void()> call;
        size_t draws;
    };
    // The counts are part of the contract, even where the outcome is fixed: Next(3, 3) can give
    // just 3 and still draws. An empty list costs nothing, but an empty sequence costs one draw.
    // RandomElementNonLogical announces none, so using it leaves the counted stream alone.
    const std::vector<Case> cases = {
        {"Next()", [] { CR::Next(); }, 1},
        {"Next(3, 3)", [] { EXPECT_EQ(CR::Next(3, 3), 3); }, 1},
        {"Range(int)", [] { CR::Range(0, 10); }, 1},
        {"NextDouble", [] { CR::NextDouble(); }, 1},
        {"Value", [] { CR::Value(); }, 1},
        {"Range(float)", [] { CR::Range(0.5f, 2.0f); }, 1},
        {"Roll", [] { CR::Roll(0.5f, 1.0f); }, 1},
        {"RandomElement of a list", [&] { CR::RandomElement(three); }, 1},
        {"RandomElement of an empty list", [&] { EXPECT_EQ(CR::RandomElement(empty), 0); }, 0},
        {"RandomElement of no list", [&] { EXPECT_EQ(CR::RandomElement(absent), 0); }, 0},
        {"RandomElement of a sequence", [&] { CR::RandomElementOfSequence(&sequence); }, 1},
        {"RandomElement of an empty sequence", [&] { EXPECT_EQ(CR::RandomElementOfSequence(&emptySequence), 0); }, 1},
        {"RandomElement of no sequence", [&] { CR::RandomElementOfSequence(static_cast<const std::list<int>*>(nullptr)); }, 0},
        {"RandomElementNonLogical", [&] { CR::RandomElementNonLogical(&three); }, 0},
    };
    for (const Case& c : cases) {
        drawn.clear();
        c.call();
        EXPECT_EQ(drawn.size(), c.draws) << c.name;
    }
}

TEST_F(ConsequentRandomTest, SameSeedSameResultsAndTheValuesAreThePlatformStream) {
    // The reference has to be advanced in step with CR, one call for one call, or the comparisons
    // drift apart.
    platform::SubtractiveRandom reference(42);
    EXPECT_EQ(CR::Next(), reference.Next());
    EXPECT_EQ(CR::Next(5, 17), reference.Next(5, 17));
    EXPECT_EQ(CR::NextDouble(), reference.NextDouble());
    // Kept in a variable because it is used twice: Value returns it narrowed to float, while the
    // listener gets the full double.
    const double d = reference.NextDouble();
    EXPECT_EQ(CR::Value(), static_cast<float>(d));
    // The width is 3 - (-1) = 4. The arithmetic is done in double and narrowed at the end;
    // narrowing earlier could change the last bit.
    EXPECT_EQ(CR::Range(-1.0f, 3.0f), static_cast<float>(reference.NextDouble() * 4.0 + -1.0));
    // Integers are announced widened to double, doubles as they are.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[1], static_cast<double>(static_cast<int>(drawn[1])));
    EXPECT_EQ(drawn[3], d);

    // Reseeds inside the function, so both runs start from the same state whatever was drawn
    // before.
    auto run = [] {
        std::vector<double> out;
        CR::Init(7);
        std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
        CR::Shuffle(list);
        for (int v : list) out.push_back(v);
        out.push_back(CR::Range(0, 100));
        out.push_back(CR::Roll(0.3f, 1.0f));
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ConsequentRandomTest, ShuffleDrawsOncePerStepPlusOncePerMove) {
    for (size_t n : {0u, 1u}) {
        std::vector<int> list(n, 9);
        drawn.clear();
        CR::Shuffle(list);
        EXPECT_TRUE(drawn.empty()) << n;
    }
    // Two elements: one draw; when it is above 0.5 the second element moves in front with a
    // second draw.
    for (int seed = 0; seed < 20; ++seed) {
        CR::Init(seed);
        platform::SubtractiveRandom reference(seed);
        // Predicts the first draw of the shuffle from an equally seeded generator, narrowed to
        // float before it is compared with 0.5.
        const bool moves = static_cast<float>(reference.NextDouble()) > 0.5f;
        std::vector<int> list = {1, 2};
        drawn.clear();
        CR::Shuffle(list);
        EXPECT_EQ(drawn.size(), moves ? 2u : 1u) << seed;
        EXPECT_EQ(list, moves ? (std::vector<int>{2, 1}) : (std::vector<int>{1, 2})) << seed;
    }
    // Longer lists: one draw per step, one more per moved element, and no element lost.
    CR::Init(3);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    drawn.clear();
    CR::Shuffle(list);
    // Replays the draws. A value above 0.5 means a move, and the draw after it chose the place, so
    // it is skipped. For example 0.7, 0.9, 0.2 reads as one move and one step without a move.
    size_t moved = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (static_cast<float>(drawn[i]) > 0.5f) ++moved, ++i;
    // Ten elements take nine steps.
    EXPECT_EQ(drawn.size(), 9u + moved);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ConsequentRandomTest, RollZeroChanceIsTrueOnlyOnAZeroDraw) {
    for (int i = 0; i < 50; ++i) {
        // Both generators start from the same seed, so v is the very draw the first Roll uses. The
        // comparison inside Roll includes equality, which lets a draw of exactly 0 succeed at zero
        // chance.
        platform::SubtractiveRandom reference(1000 + i);
        CR::Init(1000 + i);
        const double v = reference.NextDouble();
        EXPECT_EQ(CR::Roll(0.0f, 1.0f), static_cast<float>(v) == 0.0f);
        EXPECT_TRUE(CR::Roll(1.0f, 1.0f));
    }
}

TEST_F(ConsequentRandomTest, MaxBelowMinIsACallerError) {
    // Equal bounds are accepted, as Next(3, 3) shows above; a maximum below the minimum is an
    // error.
    EXPECT_THROW(CR::Next(5, 4), platform::ArgumentOutOfRangeError);
}

}  // namespace
