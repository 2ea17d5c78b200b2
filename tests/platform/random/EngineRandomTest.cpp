/*
 * Checks the seeded random draws made through free functions, and the queue of forced results that
 * is served ahead of them. The state behind those functions is static, so the fixture resets the
 * registry on both sides of each test. A test seeds with InitState or pins the clock, draws, and
 * compares the results with fixed bounds or with an earlier run of the same seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/EngineRandom.h"
#include "platform/random/SeedSource.h"

namespace ER = platform::EngineRandom;

namespace {
class EngineRandomTest : public ::testing::Test {
protected:
    void SetUp() override { platform::StaticRegistry::ResetAll(); }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};
}  // namespace

TEST_F(EngineRandomTest, IntRangeExcludesMaxAndCoversEveryValue) {
    ER::InitState(5);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        // The maximum is exclusive, so this gives -2, -1, 0, 1 and 2, the five values counted
        // below.
        const int32_t v = ER::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(ER::Range(4, 4), 4);
    for (int i = 0; i < 200; ++i) {
        // Swapped bounds keep their roles: 3 can come up and 0 cannot, which leaves 1 to 3.
        const int32_t v = ER::Range(3, 0);
        ASSERT_GT(v, 0);
        ASSERT_LE(v, 3);
    }
    // This range is 2^32 - 1 wide, more than an int32_t holds, so a width computed in signed 32
    // bits would overflow.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int32_t v = ER::Range(lo, hi);
        ASSERT_LT(v, hi);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(EngineRandomTest, FloatDrawsStayInsideTheirClosedRanges) {
    ER::InitState(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = ER::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = ER::Range(0.1f, 0.7f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.7f);
        ASSERT_LE(ER::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(ER::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(ER::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(EngineRandomTest, SameSeedSameStreamAndUnseededUsesTheClock) {
    ER::InitState(123);
    const int32_t a = ER::Range(0, 1000000);
    const float b = ER::value();
    ER::InitState(123);
    EXPECT_EQ(ER::Range(0, 1000000), a);
    EXPECT_EQ(ER::value(), b);

    platform::StaticRegistry::ResetAll();
    // The clock is pinned after the reset, because a reset also puts the clock back.
    platform::SeedSource::SetClock(123);
    EXPECT_EQ(ER::Range(0, 1000000), a);
}

TEST_F(EngineRandomTest, ForcedResultsComeFirstInOrderThenTheStreamResumes) {
    ER::InitState(77);
    const int32_t streamFirst = ER::Range(0, 100);
    ER::InitState(77);
    ER::ForceInt(2);
    ER::ForceInt(0);
    ER::ForceFloat(1.0f);
    ER::ForceFloat(2.5f);
    ER::ForceVector2({0.0f, 1.0f});
    EXPECT_EQ(ER::PendingForced(), 5);
    EXPECT_EQ(ER::Range(0, 3), 2);
    // Order is kept per kind of result: value() gets the float 1.0 although the int 0, queued
    // earlier, is still waiting.
    EXPECT_EQ(ER::value(), 1.0f);
    EXPECT_EQ(ER::Range(0.0f, 2.5f), 2.5f);
    EXPECT_EQ(ER::Range(0, 3), 0);
    EXPECT_TRUE(ER::insideUnitCircle().Equals({0.0f, 1.0f}));
    EXPECT_EQ(ER::PendingForced(), 0);
    // Forced results draw nothing from the stream.
    EXPECT_EQ(ER::Range(0, 100), streamFirst);
}

TEST_F(EngineRandomTest, ForcedResultTheDrawCannotGiveIsAMisuse) {
    // Each refused value breaks its draw's range: 3 is the exclusive maximum, 1.5 exceeds 1, and
    // (1, 1, 0) has a squared length of 2.
    ER::ForceInt(3);
    EXPECT_THROW(ER::Range(0, 3), platform::MisuseError);
    ER::ForceFloat(1.5f);
    EXPECT_THROW(ER::value(), platform::MisuseError);
    ER::ForceVector3({1.0f, 1.0f, 0.0f});
    EXPECT_THROW(ER::insideUnitSphere(), platform::MisuseError);
    ER::ForceInt(1);
    ER::ClearForced();
    EXPECT_EQ(ER::PendingForced(), 0);
}
