/*
 * Checks rotations, matrices, boxes, rays and rectangles against results that can be worked out by
 * hand. Rotations are mostly judged by where they send a known direction, or by comparison with
 * the same rotation built another way, because float trigonometry seldom gives exact values. The
 * box and rectangle tests concentrate on edges, where the two types follow different rules.
 */
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

using namespace platform;

namespace {
// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    const Vector3 v(0.3f, -1.2f, 2.0f);
    // The rightmost factor acts first, so this product turns about z by 30, then x by 10, then y
    // by 20, while Euler takes its angles in x, y, z order.
    const Quaternion composed =
        Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
        Quaternion::AngleAxis(30, Vector3::forward());
    ExpectNear(Quaternion::Euler(10, 20, 30) * v, composed * v);
    EXPECT_TRUE(Quaternion::Euler(10, 20, 30) == composed);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}},     {{0, 0, -90}, {0, 0, 270}},     {{0, 0, 360}, {0, 0, 0}},
        {{0, 0, 450}, {0, 0, 90}},    {{30, 40, 50}, {30, 40, 50}},   {{-30, -40, -50}, {330, 320, 310}},
        {{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}},     {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        // The range needs its own check: the tolerance above would accept -0.001 as 0, though
        // angles must lie in 0 up to but not including 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in.x << " " << c.in.y << " " << c.in.z;
            EXPECT_LT(e[i], 360.0f) << c.in.x << " " << c.in.y << " " << c.in.z;
        }
    }
    // Straight down the x axis the z turn folds into y; the rotation itself survives.
    const Quaternion q = Quaternion::Euler(-90, 0, -90);
    // With x at 270 many pairs of y and z describe the same rotation, so only x is checked as a
    // number and the rest by rebuilding the quaternion.
    const Vector3 e = q.eulerAngles();
    EXPECT_NEAR(e.x, 270.0f, 2e-3f);
    EXPECT_TRUE(Quaternion::Euler(e) == q);
}

TEST(Quaternion, AnglesInversesAndDirections) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
    // Compared exactly: equal rotations must give 0, not a small angle left over from rounding.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::identity()), 0.0f);
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    // Negating all four components gives the same rotation, yet == tells them apart. Equality
    // checks on quaternions therefore depend on the sign too.
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
    // Opposite vectors have a zero cross product, so it cannot supply the axis and one must be
    // chosen another way.
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f);
    EXPECT_NEAR(half.eulerAngles().z, 45.0f, 1e-3f);
    // The last argument is the largest turn in degrees, so a 90 degree gap is closed by only 30.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 30.0f);
    EXPECT_NEAR(step.eulerAngles().z, 30.0f, 1e-3f);
    // A zero axis cannot be normalised; the result is the identity.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()).Equals(Quaternion::identity()));
}

TEST(Matrix4x4, TransformsAndInverts) {
    const Vector3 pos(1, 2, 3), scale(2, 3, 4);
    const Quaternion rot = Quaternion::Euler(0, 0, 90);
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(1, 1, 1);
    // Scale comes first, then rotation, then translation: (1,1,1) becomes (2,3,4), then (-3,2,4),
    // then (-2,4,7). MultiplyVector leaves out the last stage.
    ExpectNear(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(scale, p));
    EXPECT_TRUE(m.inverse() * m == Matrix4x4::identity());
    ExpectNear(m.lossyScale(), scale);
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f, 1e-5f);
    // A matrix with no inverse, here with determinant 0, yields the zero matrix instead of an
    // error.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_EQ(m(0, 3), 1.0f);
    // Flat indices run down the columns, so 12 is row 0 of column 3, the same element as (0, 3).
    // Both forms check their range.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_THROW(m[16], IndexOutOfRangeError);
    EXPECT_THROW(m(4, 0), IndexOutOfRangeError);
}

TEST(Bounds, GrowContainAndMeetRays) {
    // The arguments are centre and full size, so this box reaches from -1 to 1 on each axis, and
    // points on its faces count as inside.
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({-1, 0, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min().Equals({-1, -1, -1}));
    EXPECT_TRUE(b.max().Equals({3, 1, 1}));
    EXPECT_TRUE(b.center().Equals({1, 0, 0}));
    // Expand adds to the full size, so each face moves out by 1 and the size (4,2,2) becomes
    // (6,4,4).
    b.Expand(2);
    EXPECT_TRUE(b.size().Equals({6, 4, 4}));
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_TRUE(b.max().Equals({11, 2, 2}));

    const Bounds unit({0, 0, 0}, {2, 2, 2});
    float d = 0;
    // The direction has length 3, but the distance is in world units: from -5 to the face at -1 is
    // 4.
    EXPECT_TRUE(unit.IntersectRay(Ray({-5, 0, 0}, {3, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4.0f);
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0})));
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 2, 0}, {1, 0, 0})));
    // From inside the box the hit still counts, and the distance is negative because the entry
    // face at y = -1 lies behind the origin.
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), d));
    EXPECT_FLOAT_EQ(d, -1.0f);
    // Boxes that only touch, here at x = 1, do intersect, unlike rectangles below.
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(unit.Intersects(Bounds({2.5f, 0, 0}, {0.5f, 2, 2})));
    EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.0f);
}

TEST(Rect, EdgesAndOverlaps) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 4.99f)));
    // The minimum edges belong to the rectangle and the maximum edges do not, so neighbours that
    // share an edge never both contain a point on it.
    EXPECT_FALSE(r.Contains(Vector2(10, 0)));
    EXPECT_FALSE(r.Contains(Vector2(0, 5)));
    // A negative size covers the same area from the opposite corner, but matches only when the
    // extra flag allows it.
    const Rect flipped(10, 5, -10, -5);
    EXPECT_FALSE(flipped.Contains(Vector3(5, 2, 0)));
    EXPECT_TRUE(flipped.Contains(Vector3(5, 2, 0), true));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.Overlaps(flipped, true));
    Rect m = r;
    // Moves the left edge and keeps the right one at 10, so the width shrinks to 6.
    m.set_xMin(4);
    EXPECT_EQ(m, Rect(4, 0, 6, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    EXPECT_TRUE(r.center().Equals({5, 2.5f}));
    EXPECT_TRUE(Rect::PointToNormalized(r, {5, 5}).Equals({0.5f, 1}));
}
