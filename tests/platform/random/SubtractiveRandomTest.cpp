/*
 * Pins the subtractive generator to the number streams of .NET's seeded Random. Literal draws for
 * chosen seeds fix the state setup, and the tests after them fix how doubles, bounded ints and
 * bytes are derived from the same stream. DrawCount then shows how many state words each kind of
 * call uses up, since one word too many would shift every later draw. The last test covers the
 * constructor without a seed, which reads the static clock and so needs resets around it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/SeedSource.h"
#include "platform/random/SubtractiveRandom.h"

using platform::SubtractiveRandom;

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct SeedCase {
    int32_t seed;
    std::vector<int32_t> firstDraws;
};
}  // namespace

// Seeds above the constant make the state words negative and the subtractions wrap; int.MaxValue
// and int.MinValue are the runtime's well-known near-twins of seed 0.
TEST(SubtractiveRandom, FirstDrawsMatchTheRuntime) {
    // The sign of a seed is dropped, so 1 and -1 share a stream, and kMin, which has no positive
    // int32_t counterpart, behaves as kMax. Seeds 0 and kMax differ within these five draws just
    // in the third: 1649316166 against 1649316172.
    const SeedCase cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {42, {1434747710, 302596119, 269548474, 1122627734, 361709742}},
        {-1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {kMax, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {kMin, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {161803398, {1639093931, 386245568, 1693263304, 12808401, 104424774}},
        {161803399, {613510103, 1016357251, 1046844936, 471173604, 1073983017}},
    };
    for (const SeedCase& c : cases) {
        SubtractiveRandom r(c.seed);
        std::vector<int32_t> draws;
        for (size_t i = 0; i < c.firstDraws.size(); ++i) draws.push_back(r.Next());
        EXPECT_EQ(draws, c.firstDraws) << "seed " << c.seed;
    }
}

TEST(SubtractiveRandom, DerivedDrawsMatchTheRuntime) {
    {
        SubtractiveRandom r(42);
        // A double is one draw divided by int.MaxValue: 1434747710 / 2147483647 = 0.66810646...
        // The comparison is exact, so the order of the floating-point steps matters.
        EXPECT_EQ(r.NextDouble(), 0.6681064659115423);
        EXPECT_EQ(r.NextDouble(), 0.14090729837348093);
        EXPECT_EQ(r.NextDouble(), 0.12551828945312568);
    }
    struct Case {
        const char* name;
        std::function<int32_t(SubtractiveRandom&)> draw;
        std::vector<int32_t> expected;
    };
    // Bounded draws scale that double and truncate: 0.668 * 100 gives 66, and 0.668 * 20 - 10
    // gives 3. The full range takes two words per draw, the second choosing the sign: 302596119 is
    // odd and keeps the first result positive, 1122627734 is even and makes the next one negative.
    const Case cases[] = {
        {"Next(100)", [](SubtractiveRandom& r) { return r.Next(100); }, {66, 14, 12, 52, 16}},
        {"Next(-10, 10)", [](SubtractiveRandom& r) { return r.Next(-10, 10); }, {3, -8, -8, 0, -7}},
        {"Next(min, max) full range",
         [](SubtractiveRandom& r) { return r.Next(kMin, kMax); },
         {1434747709, -269548476, -361709744, 1555655116, -372913051}},
    };
    for (const Case& c : cases) {
        SubtractiveRandom r(42);
        std::vector<int32_t> draws;
        for (size_t i = 0; i < c.expected.size(); ++i) draws.push_back(c.draw(r));
        EXPECT_EQ(draws, c.expected) << c.name;
    }
    SubtractiveRandom r(42);
    std::vector<uint8_t> bytes(8);
    r.NextBytes(bytes);
    // Each byte is the low byte of one draw: 1434747710 % 256 = 62 and 302596119 % 256 = 23.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{62, 23, 186, 150, 174, 4, 205, 59}));
}

// ConsequentRandom's announced draw counts rest on these.
TEST(SubtractiveRandom, StateWordsDrawnPerCall) {
    struct Case {
        const char* name;
        std::function<void(SubtractiveRandom&)> call;
        int64_t words;
    };
    // A range with a single possible result still uses up a word. The second word comes in once
    // the width passes int.MaxValue: 0 to kMax just fits, while -1 to kMax is one wider.
    const Case cases[] = {
        {"Next()", [](SubtractiveRandom& r) { r.Next(); }, 1},
        {"Next(max)", [](SubtractiveRandom& r) { r.Next(10); }, 1},
        {"Next(0)", [](SubtractiveRandom& r) { r.Next(0); }, 1},
        {"Next(min, max)", [](SubtractiveRandom& r) { r.Next(-5, 5); }, 1},
        {"Next(3, 3)", [](SubtractiveRandom& r) { EXPECT_EQ(r.Next(3, 3), 3); }, 1},
        {"Next(0, int.MaxValue)", [](SubtractiveRandom& r) { r.Next(0, kMax); }, 1},
        {"Next(-1, int.MaxValue)", [](SubtractiveRandom& r) { r.Next(-1, kMax); }, 2},
        {"NextDouble()", [](SubtractiveRandom& r) { r.NextDouble(); }, 1},
        {"NextBytes(5)",
         [](SubtractiveRandom& r) {
             uint8_t b[5];
             r.NextBytes(b);
         },
         5},
    };
    for (const Case& c : cases) {
        SubtractiveRandom r(7);
        c.call(r);
        EXPECT_EQ(r.DrawCount(), c.words) << c.name;
    }
}

TEST(SubtractiveRandom, BadBoundsThrowWithoutDrawing) {
    SubtractiveRandom r(1);
    EXPECT_THROW(r.Next(-1), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(r.Next(5, 4), platform::ArgumentOutOfRangeError);
    // Bounds are checked before the state moves, so the next draw is still the first one of seed
    // 1.
    EXPECT_EQ(r.DrawCount(), 0);
    EXPECT_EQ(r.Next(), 534011718);
}

TEST(SubtractiveRandom, UnseededTakesTheRuntimeClockSeed) {
    platform::StaticRegistry::ResetAll();
    platform::SeedSource::SetClock(42);
    EXPECT_EQ(SubtractiveRandom().Next(), 1434747710);
    int calls = 0;
    // The source returns 1 on its first call, hence the first draw of seed 1. The count proves
    // that one construction reads the clock once.
    platform::SeedSource::SetClockSource([&calls] { return ++calls; });
    EXPECT_EQ(SubtractiveRandom().Next(), 534011718);
    EXPECT_EQ(calls, 1);
    // The clock source refers to the local calls, so it must be dropped before the test returns.
    // After the reset the clock gives seed 0.
    platform::StaticRegistry::ResetAll();
    EXPECT_EQ(SubtractiveRandom().Next(), 1559595546);
}
