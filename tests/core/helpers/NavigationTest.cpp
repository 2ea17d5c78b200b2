// Points and lengths on the navigation mesh.

#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/NavigationHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMesh.h"

using namespace game;
using platform::NavMeshPathStatus;
using platform::Vector3;

namespace {

// Checks how path corners become a distance or a point, and how positions and paths behave on a
// small mesh. The first test passes statuses and corner lists directly and needs no runtime. The
// others use a fixture that lays an L-shaped mesh before each test; there FindPath fills a path,
// and the same extension methods then measure it.
TEST(NavMeshPathExtensionsTest, PointByDistanceIsTheCornerBeginningItsStretch) {
    // Two stretches of 10, so 20 in all. A distance of 5 lies in the first and gives the corner
    // where it begins, (0, 0, 0); exactly 10 already belongs to the second and gives (10, 0, 0).
    // Past the end, as with 25, the last corner is returned. A partial path is accepted, an
    // invalid one is not.
    const std::vector<Vector3> corners = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    const struct {
        NavMeshPathStatus status;
        std::vector<Vector3> corners;
        float distance;
        bool found;
        Vector3 point;
    } cases[] = {
        {NavMeshPathStatus::PathComplete, corners, 5.0f, true, {0, 0, 0}},
        {NavMeshPathStatus::PathComplete, corners, 10.0f, true, {10, 0, 0}},
        {NavMeshPathStatus::PathPartial, corners, 19.9f, true, {10, 0, 0}},
        {NavMeshPathStatus::PathComplete, corners, 25.0f, true, {10, 10, 0}},
        {NavMeshPathStatus::PathComplete, {{3, 4, 0}}, 0.0f, true, {3, 4, 0}},
        {NavMeshPathStatus::PathInvalid, corners, 5.0f, false, {0, 0, 0}},
        // Without corners there is no point: false, where it used to be an error.
        {NavMeshPathStatus::PathComplete, {}, 5.0f, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starts away from zero to show that a failed call still writes the point: it comes back
        // as (0, 0, 0), not (9, 9, 9).
        Vector3 point(9, 9, 9);
        EXPECT_EQ(NavMeshPathExtensions::TryGetPointByDistance(c.status, c.corners, c.distance, point), c.found)
            << c.distance << " over " << c.corners.size();
        EXPECT_EQ(point, c.point) << c.distance << " over " << c.corners.size();
    }
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetDistanceByCorners(corners), 20.0f);
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetDistanceByCorners(std::vector<Vector3>{{1, 1, 1}}), 0.0f);
}

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An L of unit cells: the bottom row x 0..4, then the column x 4 up to y 4.
        platform::NavMesh::AddNavMeshData(platform::NavMeshData::Grid({0, 0}, 5, 5, 1.0f, [](int x, int y) {
            // True marks a cell as a hole: (2, 1) is left out, while (2, 0) and (4, 3) can be
            // walked on.
            return y > 0 && x < 4;
        }));
    }
    platform::harness::TestRuntime runtime;
};

TEST_F(NavMeshTest, PathsAndTheirLengths) {
    platform::NavMeshPath path;
    ASSERT_TRUE(NavigationHelper::FindPath({0.5f, 0.5f, 0}, {4.5f, 4.5f, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const float length = NavMeshPathExtensions::GetPathDistance(path);
    // The sum over the corners must match the length the platform reports for the same path.
    EXPECT_NEAR(length, path.Length(), 1e-4f);
    EXPECT_GT(length, 5.6f);  // more than the straight line across the hole
    Vector3 point;
    EXPECT_TRUE(NavMeshPathExtensions::TryGetPointByDistance(path, 0.1f, point));
    EXPECT_EQ(point, path.corners().front());

    // The reported 99 is ignored once a computed path has corners to add up. It is used while the
    // path is still being computed, and, as with the 7 below, when the path has no corners.
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathRemainingDistance({false, 99.0f, &path}), length);
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathRemainingDistance({true, 99.0f, &path}), 99.0f) << "still computing";

    platform::NavMeshPath empty;
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathDistance(empty), 0.0f);
    EXPECT_FALSE(NavMeshPathExtensions::TryGetPointByDistance(empty, 1.0f, point));
    EXPECT_FLOAT_EQ(NavMeshPathExtensions::GetPathRemainingDistance({false, 7.0f, &empty}), 7.0f);

    EXPECT_FALSE(NavigationHelper::FindPath({-20, -20, 0}, {4.5f, 4.5f, 0}, path)) << "start off the mesh";
}

TEST_F(NavMeshTest, PositionsAreMovedOntoTheMeshWhenNearEnough) {
    const Vector3 inside(2.5f, 0.5f, 0);
    EXPECT_EQ(NavigationHelper::GetPositionOnNavMesh(inside), inside);
    // The point lies in the hole. The bottom row ends at y 1, one unit below, and is nearer than
    // the column at x 4, which is 1.5 away.
    const Vector3 near = NavigationHelper::GetPositionOnNavMesh({2.5f, 2.0f, 0});
    EXPECT_NEAR(near.y, 1.0f, 1e-4f);
    // The closest mesh here is the column at x 4, two units off and beyond the reach of 0.5.
    const Vector3 far(2.0f, 3.5f, 0);
    EXPECT_EQ(NavigationHelper::GetPositionOnNavMesh(far, 0.5f), far) << "none within reach: the target itself";
    // The position is random, so it is drawn repeatedly. The circle reaches past the one unit high
    // row on both sides, and the tiny sampling radius accepts only points that really lie on the
    // mesh.
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = NavigationHelper::GetRandomPositionInRadiusOnNavMesh({2.5f, 0.5f, 0}, 1.0f);
        platform::NavMeshHit hit;
        EXPECT_TRUE(platform::NavMesh::SamplePosition(p, hit, 1e-3f, platform::NavMesh::AllAreas)) << p.x << "," << p.y;
    }
}

}  // namespace
