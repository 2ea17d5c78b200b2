// Angles, bearings, vector texts, the distance to a segment, what a camera shows and the
// location unlock flag.

#include <gtest/gtest.h>

#include "core/helpers/LocationsHelper.h"
#include "core/helpers/MathHelper.h"
#include "core/helpers/RenderExtensions.h"
#include "core/helpers/VectorExtension.h"
#include "platform/base/StaticState.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/device/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace game;
using platform::Vector2;
using platform::Vector3;

namespace {

// Checks plane geometry, camera visibility and the unlock lookup, mostly with tables of cases that
// a loop feeds to the same few assertions. ExpectNear compares two vectors component by component
// and prints the label it is given on a mismatch. Tolerances stand where a result passes through
// trigonometry, a root or parsed text. The camera tests share a fixture that owns the runtime and
// builds cameras, and they set the screen size before asking what a camera shows. The unlock test
// installs variables in a static source and clears it again through the static registry.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(MathHelperTest, AngleBetweenIsSignedAgainstUp) {
    // The angle belongs to the direction from the second point to the first, positive clockwise
    // from up. From (2, 3) and (1, 2) the direction is (1, 1), hence 45; from (0, 0) and (1, 1) it
    // is (-1, -1), hence -135. Straight down comes out as +180, and two equal points give 0.
    const struct {
        Vector2 from, to;
        float degrees;
    } cases[] = {
        {{1, 0}, {0, 0}, 90.0f},  {{-1, 0}, {0, 0}, -90.0f}, {{0, -1}, {0, 0}, 180.0f},
        {{3, 3}, {3, 3}, 0.0f},   {{0, 2}, {0, 0}, 0.0f},    {{2, 3}, {1, 2}, 45.0f},
        {{0, 0}, {1, 1}, -135.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(MathHelper::AngleBetween(c.from, c.to), c.degrees, 1e-3f) << c.from.x << "," << c.from.y;
}

TEST(MathHelperTest, CircleRimCountsAsInsideAndPointsGoCounterClockwiseFromRight) {
    // The offset (3, 4) has length exactly 5, so the comparison must include equality; 4.01 makes
    // it about 5.008 and falls outside.
    EXPECT_TRUE(MathHelper::IsPointInsideCircle({3, 4}, {0, 0}, 5.0f));
    EXPECT_FALSE(MathHelper::IsPointInsideCircle({3, 4.01f}, {0, 0}, 5.0f));
    // The angle is in radians: a quarter turn at radius 2 around (1, 1) gives (1, 3). Leaving out
    // the radius, as further down, means radius 1.
    const Vector2 p = MathHelper::GetPointInCircleByAngle({1, 1}, 1.5707964f, 2.0f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    const Vector2 unit = MathHelper::GetPointInCircleByAngle({0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(unit.x, 1.0f);
}

TEST(VectorExtensionTest, BearingsGrowClockwiseFromUp) {
    // These bearings run from 0 up to 360 and are not signed, so left is 270 here where
    // AngleBetween would give -90.
    const struct {
        Vector2 direction;
        float degrees;
    } cases[] = {{{0, 1}, 0.0f}, {{1, 0}, 90.0f}, {{0, -1}, 180.0f}, {{-1, 0}, 270.0f}, {{-1, 1}, 315.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(VectorExtension::GetCircleDegree(c.direction), c.degrees, 1e-4f);
        // A z of 7 must not change the bearing, which depends on x and y alone.
        EXPECT_NEAR(VectorExtension::GetCircleDegree(Vector3(c.direction.x, c.direction.y, 7)), c.degrees, 1e-4f);
        EXPECT_NEAR(VectorExtension::FindDegree(Vector3(c.direction.x, c.direction.y, 0)), c.degrees, 1e-4f);
    }
    // The ellipse stretches x by a and y by b before taking the bearing.
    EXPECT_NEAR(VectorExtension::FindEllipseDegree(Vector2(1, 1), 1.0f, 0.0f), 90.0f, 1e-4f);
    // (-1, 2) becomes (-2, 2) after the stretch, which is 315; unstretched it would be about
    // 333.4.
    EXPECT_NEAR(VectorExtension::FindEllipseDegree(Vector3(-1, 2, 0), 2.0f, 1.0f), 315.0f, 1e-4f);
}

TEST(VectorExtensionTest, TryToParseReadsThreeNumbersOrLeavesTheVectorAlone) {
    // No successful case yields (9, 9, 9), so a failed parse that had written even one component
    // would show. The table also fixes that doubled brackets are stripped, parts after the third
    // are ignored, and fewer than three parts fail.
    const Vector3 start(9, 9, 9);
    const struct {
        const char* text;
        bool ok;
        Vector3 result;
    } cases[] = {
        {"(1.50, -2.00, 0.25)", true, {1.5f, -2.0f, 0.25f}},
        {"1,2,3,4", true, {1, 2, 3}},
        {"((4, 5, 6))", true, {4, 5, 6}},
        {"(1, 2)", false, start},
        {"", false, start},
        // A part that is not a number used to throw with the first components already written.
        {"(1, x, 3)", false, start},
        {"(1, 2, )", false, start},
        {"(1;5, 2, 3)", false, start},
    };
    for (const auto& c : cases) {
        // Each case gets its own copy of the start vector, so a result cannot carry over from the
        // case before.
        Vector3 v = start;
        EXPECT_EQ(VectorExtension::TryToParse(v, c.text), c.ok) << c.text;
        ExpectNear(v, c.result, c.text);
    }
}

TEST(VectorExtensionTest, DistanceToSegmentIsSignedByTheVerticalSide) {
    // The distance is measured in x and y to the nearest point of the stretch, negative when the
    // target lies below that point. For (12, -4) the nearest point is b, the offset is (2, -4),
    // and the root of 20 gives -4.4721. The ends differ in z because a contact at an end keeps
    // that end's z, 5 or 7, while one inside the stretch has z 0.
    const Vector3 a(0, 0, 5), b(10, 0, 7);
    const struct {
        Vector3 target;
        float distance;
        Vector3 contact;
    } cases[] = {
        {{5, 3, 0}, 3.0f, {5, 0, 0}},
        {{-2, 0, 0}, 0.0f, a},
        {{12, -4, 0}, -4.4721f, b},
        {{0, -1, 0}, -1.0f, a},
        {{10, 2, 0}, 2.0f, b},
        // Level with the nearest point: 0 however far to the side.
        {{25, 0, 0}, 0.0f, b},
    };
    for (const auto& c : cases) {
        Vector3 contact;
        EXPECT_NEAR(VectorExtension::GetDistanceToLine(c.target, a, b, contact), c.distance, 1e-3f) << c.target.x;
        ExpectNear(contact, c.contact, "contact point");
        // The overload without a contact point has to return the same signed distance.
        EXPECT_NEAR(VectorExtension::GetDistanceToLine(c.target, a, b), c.distance, 1e-3f);
    }
}

TEST(VectorExtensionTest, SmallConversions) {
    const Vector2 v = VectorExtension::ToVector2({1, 2, 3});
    EXPECT_EQ(v, Vector2(1, 2));
    EXPECT_EQ(VectorExtension::WithZ({1, 2, 3}, -4), Vector3(1, 2, -4));
    EXPECT_FLOAT_EQ(VectorExtension::Dot({1, 2}, {3, 4}), 11.0f);
    // Despite its name this returns a length, not a unit vector: (3, 4) gives 5. The overload with
    // two points measures between them, and (1, 1) to (4, 5) is again the offset (3, 4).
    EXPECT_FLOAT_EQ(VectorExtension::Normalize(Vector2(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(VectorExtension::Normalize({1, 1}, {4, 5}), 5.0f);
}

class CameraViewTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    // The size is half the visible height in world units, so 5 shows 10 units from bottom to top.
    platform::Handle<platform::Camera> MakeCamera(Vector3 position, float size) {
        auto go = platform::GameObject::Create("camera");
        go->transform()->set_position(position);
        auto camera = go->AddComponent<platform::Camera>();
        camera->orthographicSize = size;
        return camera;
    }
};

TEST_F(CameraViewTest, OrthographicBoundsFollowTheScreenAspect) {
    // The width is the height times the screen aspect: 10 * 1080 / 1920 = 5.625, and 6 * 2000 /
    // 1000 = 12. The bounds are flat, so the camera's z of -10 appears neither in the centre nor
    // in the size.
    const struct {
        int width, height;
        float size;
        Vector3 expectedSize;
    } cases[] = {{1080, 1920, 5.0f, {5.625f, 10.0f, 0}}, {2000, 1000, 3.0f, {12.0f, 6.0f, 0}}};
    for (const auto& c : cases) {
        platform::Screen::Set(c.width, c.height);
        auto camera = MakeCamera({4, -2, -10}, c.size);
        const platform::Bounds bounds = CameraExtensions::GetOrthographicBounds(*camera);
        ExpectNear(bounds.center(), {4, -2, 0}, "centre");
        ExpectNear(bounds.size(), c.expectedSize, "size");
    }
}

TEST_F(CameraViewTest, CornersOnTheRightOrTopBorderAreOutside) {
    platform::Screen::Set(1080, 1920);
    auto camera = MakeCamera({0, 0, -10}, 5.0f);  // 192 pixels a unit; x from -2.8125 to 2.8125
    auto go = platform::GameObject::Create("rect", platform::TransformKind::Rect);
    auto* rect = static_cast<platform::RectTransform*>(go->transform());
    // With a side of 1 the corners lie 0.5 from the centre, so a centre at x 2.3125 puts the right
    // edge exactly at 2.8125. The left border counts as inside and the right and top ones do not,
    // which is why (2.3125, 4.5) keeps just its lower left corner.
    rect->sizeDelta = {1, 1};
    const struct {
        Vector2 centre;
        int visible;
    } cases[] = {
        {{0, 0}, 4},
        {{2.3125f, 0}, 2},   // right edge exactly on the right border
        {{-2.3125f, 0}, 4},  // left edge exactly on the left border
        {{0, 4.5f}, 2},      // top edge on the top border
        {{2.3125f, 4.5f}, 1},
        {{10, 0}, 0},
    };
    for (const auto& c : cases) {
        rect->anchoredPosition = c.centre;
        rect->set_localPosition({c.centre.x, c.centre.y, 0});
        EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*rect, *camera), c.visible) << c.centre.x << "," << c.centre.y;
        // Both predicates have to agree with the corner count: all four corners for fully visible,
        // at least one for visible.
        EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(*rect, *camera), c.visible == 4);
        EXPECT_EQ(RendererExtensions::IsVisibleFrom(*rect, *camera), c.visible > 0);
    }
}

TEST(LocationsHelperTest, UnlockReadsTruthValuesAndTrueTexts) {
    auto variables = platform::MakeRef<InMemoryDialogueVariables>();
    // The variable looked up is the scene name followed by SceneUnlocked. Only the truth value
    // true or the text true in whatever letter case unlocks: the text yes, the number 1.0 and a
    // name never set all read as locked.
    variables->Set("ParkSceneUnlocked", true);
    variables->Set("LakeSceneUnlocked", std::string("TRUE"));
    variables->Set("HillSceneUnlocked", std::string("yes"));
    variables->Set("CaveSceneUnlocked", false);
    variables->Set("BaySceneUnlocked", 1.0);
    DialogueVariableSource::Set(variables);
    const struct {
        const char* scene;
        bool unlocked;
    } cases[] = {{"Park", true}, {"Lake", true}, {"Hill", false}, {"Cave", false}, {"Bay", false}, {"Never", false}};
    for (const auto& c : cases) EXPECT_EQ(LocationsHelper::LocationIsUnLocked(c.scene), c.unlocked) << c.scene;
    // Drops the installed variables so they do not reach later tests; the lookup must still work
    // afterwards and find nothing set.
    platform::StaticRegistry::ResetAll();
    EXPECT_FALSE(LocationsHelper::LocationIsUnLocked("Park")) << "a fresh in-memory set after the reset";
}

}  // namespace
