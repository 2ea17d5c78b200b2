/*
 * Pins down the arithmetic of the float and integer vectors: tolerant and exact equality,
 * normalising, distances and angles, interpolation, conversions, dictionary keys and text output.
 * Each case compares a result worked out by hand with what the operators or static functions
 * return. Float results are mostly checked with the exact Equals, because == would hide small
 * errors within its tolerance. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/base/Dictionary.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"

using namespace platform;

TEST(Vectors, EqualityBelowTheSquareOfTheEpsilon) {
    const float eps = Vector3::kEpsilon;
    // Exactly at the threshold is not equal; just below it is.
    EXPECT_FALSE(Vector3(eps, 0, 0) == Vector3::zero());
    // The tolerance is measured on the squared length of the difference: 0.99 of the epsilon
    // squares to about 0.98 of its square, which is below it.
    EXPECT_TRUE(Vector3(0.99f * eps, 0, 0) == Vector3::zero());
    // The whole difference counts, not each component alone: 0.49 + 0.49 = 0.98 of the squared
    // epsilon, still equal.
    EXPECT_TRUE(Vector3(0.7f * eps, 0.7f * eps, 0) == Vector3::zero());
    EXPECT_FALSE(Vector2(eps, 0) == Vector2::zero());
    EXPECT_TRUE(Vector2(0, 0.99f * eps) == Vector2::zero());
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.001f));
    // Floats near 3 lie about 2.4e-7 apart, so 3.000001f really is another number. Equals sees
    // that, while == on the same pair below forgives it.
    EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1, 2, 3.000001f)));
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
}

TEST(Vectors, NormaliseGivesZeroAtOrBelowTheEpsilon) {
    const float eps = Vector3::kEpsilon;
    // The length must come back as exactly the epsilon, or the next check would not sit on the
    // boundary it is meant to test.
    ASSERT_EQ(Vector3(eps, 0, 0).magnitude(), eps);
    EXPECT_TRUE(Vector3(eps, 0, 0).normalized().Equals(Vector3::zero()));
    EXPECT_TRUE(Vector3(2 * eps, 0, 0).normalized().Equals(Vector3(1, 0, 0)));
    EXPECT_TRUE(Vector2(0, eps).normalized().Equals(Vector2::zero()));
    EXPECT_TRUE(Vector2(0, -3).normalized().Equals(Vector2(0, -1)));
    Vector3 v(3, 0, 4);
    // Normalize changes the vector in place, while normalized() returns a new one. Here 3 and 4
    // are divided by the length 5.
    v.Normalize();
    EXPECT_TRUE(v.Equals(Vector3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(Vector4(0, 0, 0, eps).normalized().Equals(Vector4::zero()));
}

TEST(Vectors, DistanceDotAngle) {
    // The differences are 3, 4 and 0, so the length is exactly 5 and can be compared without a
    // margin.
    EXPECT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f);
    // A zero vector has no direction; the angle to it is defined as 0 instead of a NaN from
    // dividing by its length.
    EXPECT_EQ(Vector3::Angle({1, 0, 0}, Vector3::zero()), 0.0f);
    EXPECT_EQ(Vector2::Angle({0, 1}, {1, 1}), 45.0f);
    // Counter-clockwise turns are positive, clockwise ones negative.
    EXPECT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
    EXPECT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
    EXPECT_TRUE(Vector3::Cross({1, 0, 0}, {0, 1, 0}).Equals({0, 0, 1}));
}

TEST(Vectors, LerpClampsAndMoveTowardsStopsAtTarget) {
    // Lerp holds the fraction to 0..1, so 1.5 gives the end and -1 the start; LerpUnclamped
    // carries on to 1.5 times the way.
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f).Equals({10, 20, 30}));
    EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f).Equals({0, 0, 0}));
    EXPECT_TRUE(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f).Equals({15, 30, 45}));
    EXPECT_TRUE(Vector2::Lerp({0, 0}, {10, 20}, 0.5f).Equals({5, 10}));
    // The target is 5 away, so a step of 2.5 goes halfway. A step of exactly 5 must land on the
    // target itself.
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f).Equals({1.5f, 2, 0}));
    EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5.0f).Equals({3, 4, 0}));
    // Start and target coincide here, so the distance is 0 and must not be divided by.
    EXPECT_TRUE(Vector2::MoveTowards({1, 1}, {1, 1}, 0.0f).Equals({1, 1}));
    // A negative step walks away from the target.
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 2}, -1.0f).Equals({0, -1}));
}

TEST(Vectors, ConversionsAndIndexing) {
    // Both directions convert implicitly: going up fills z with 0, going down drops it.
    const Vector3 v = Vector2(1, 2);
    EXPECT_TRUE(v.Equals({1, 2, 0}));
    const Vector2 w = Vector3(1, 2, 3);
    EXPECT_TRUE(w.Equals({1, 2}));
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_THROW(v[3], IndexOutOfRangeError);
    const Vector2 fromInt = Vector2Int(3, -4);
    EXPECT_TRUE(fromInt.Equals({3, -4}));
    // Halves round to the even neighbour: 2.5 gives 2 and -3.5 gives -4.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, -3.5f}), Vector2Int(2, -4));
    // Floor goes towards negative infinity, so -0.5 becomes -1 where a plain cast would give 0.
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 0.5f, 1.0f}), Vector3Int(-1, 0, 1));
    EXPECT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
}

TEST(Vectors, IntegerVectorsKeyDictionaries) {
    Dictionary<Vector2Int, int> cells;
    // Each of the 9 * 12 cells gets its row-major index, so the last one, {11, 8}, holds 8 * 12 +
    // 11 = 107.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) cells.Add({x, y}, y * 12 + x);
    EXPECT_EQ(cells.Count(), 108);
    EXPECT_EQ(cells.At({11, 8}), 107);
    // Add refuses a key that is already there instead of overwriting it.
    EXPECT_THROW(cells.Add({0, 0}, 1), ArgumentError);
}

TEST(Vectors, FloatVectorKeysCompareExactly) {
    Dictionary<Vector3, int> points;
    points.Add({1, 2, 3}, 1);
    // Within the == tolerance, yet a different key, as in .NET.
    points.Add({1, 2, 3.000001f}, 2);
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(points.At({1, 2, 3}), 1);
    // Negative zero equals zero, so both must also hash alike for the lookup below to find the
    // entry.
    points.Add({0, -0.0f, 0}, 3);
    EXPECT_EQ(points.At({0, 0, 0}), 3);
}

#include "platform/math/VectorText.h"

TEST(VectorText, PrintsAsTheEngineDoes) {
    struct Case {
        std::string got, want;
    };
    // Floats print with two decimals unless a format such as F1 asks for another number; integer
    // vectors print without decimals.
    const Case cases[] = {
        {platform::ToString(platform::Vector3{1.5f, -2.0f, 0.0f}), "(1.50, -2.00, 0.00)"},
        {platform::ToString(platform::Vector2{0.125f, 2.5f}, "F1"), "(0.1, 2.5)"},
        {platform::ToString(platform::Vector2Int{3, -4}), "(3, -4)"},
        {platform::ToString(platform::Vector3Int{1, 2, 3}), "(1, 2, 3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}
