/*
 * Checks queries against the navigation mesh without any agent: the nearest point within a reach,
 * and paths with their corners and status. The fixture lays out a U-shaped floor and an
 * unreachable island before each test, and tests that need another layout remove all mesh data
 * first. The mesh is reached through static calls, so what is added there is what the next query
 * sees.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/nav/NavMesh.h"

namespace platform {
namespace {

// A U around a wall at 2 < x < 3, y < 4 (five convex pieces), and a separate island.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshData u;
        u.polygons.push_back({{{0, 0}, {2, 0}, {2, 4}, {0, 4}}, 0});
        u.polygons.push_back({{{0, 4}, {2, 4}, {2, 5}, {0, 5}}, 0});
        u.polygons.push_back({{{2, 4}, {3, 4}, {3, 5}, {2, 5}}, 0});
        u.polygons.push_back({{{3, 4}, {5, 4}, {5, 5}, {3, 5}}, 0});
        // Listed against the winding of the other pieces, yet it must link to the piece above it,
        // or the path around the wall would not be complete.
        u.polygons.push_back({{{5, 4}, {3, 4}, {3, 0}, {5, 0}}, 0});  // clockwise: normalised
        NavMesh::AddNavMeshData(u);
        NavMeshData island;
        island.polygons.push_back({{{10, 0}, {12, 0}, {12, 2}, {10, 2}}, 0});
        NavMesh::AddNavMeshData(island);
    }
    Runtime rt;
};

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
    struct Case {
        Vector3 p;
        float maxDistance;
        bool found;
        Vector3 position;
    };
    // Height is carried over and does not count towards the distance, as the first row with z = 3
    // shows. A reach equal to the distance is enough: (-1, 0.5) is found with 1.0 but not with
    // 0.5. From (8, 1) the island at x = 10 is 2 away and the U at x = 5 is 3, so the island wins.
    // In the middle of the wall both sides are 0.5 away and the left one is expected.
    const Case cases[] = {
        {{0.5f, 0.5f, 3}, 0.1f, true, {0.5f, 0.5f, 3}},
        {{2.5f, 1.5f, 0}, 1.0f, true, {2.0f, 1.5f, 0}},  // inside the wall: its edge
        {{-1, 0.5f, 0}, 0.5f, false, {}},
        {{-1, 0.5f, 0}, 1.0f, true, {0, 0.5f, 0}},
        {{8, 1, 0}, 3.0f, true, {10, 1, 0}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.p, hit, c.maxDistance, NavMesh::AllAreas), c.found) << c.p.x;
        if (c.found) {
            EXPECT_EQ(hit.position, c.position) << c.p.x;
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.p, c.position), 1e-4f);
        }
    }
}

TEST_F(NavMeshTest, PathAroundTheWallBendsAtItsCorners) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {4.5f, 0.5f, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The shortest way touches both inner corners of the U and nothing else; the borders between
    // pieces add no corners of their own.
    const std::vector<Vector3> expected = {{0.5f, 0.5f, 0}, {2, 4, 0}, {3, 4, 0}, {4.5f, 0.5f, 0}};
    EXPECT_EQ(path.corners(), expected);
    NavMeshPath straight;
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {1.5f, 3.5f, 0}, NavMesh::AllAreas, straight));
    EXPECT_EQ(straight.corners().size(), 2u);
    // Unit-square grids give the corridor A* chose; the funnel only straightens inside it.
    NavMesh::RemoveAllNavMeshData();
    // The callback answers false for each of the three cells and the whole row stays walkable.
    NavMesh::AddNavMeshData(NavMeshData::Grid({0, 0}, 3, 1, 1.0f, [](int, int) { return false; }));
    NavMeshPath row;
    // The end lies off the cell's centre line, so a path through cell centres would show extra
    // corners here.
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {2.5f, 0.2f, 0}, NavMesh::AllAreas, row));
    EXPECT_EQ(row.corners(), (std::vector<Vector3>{{0.5f, 0.5f, 0}, {2.5f, 0.2f, 0}}));
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathAndOffMeshStartIsInvalid) {
    NavMeshPath path;
    // A partial path still counts as success: the call returns true, and only the status tells
    // that the target was not reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {11, 1, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(path.corners().back(), Vector3(5, 1, 0));  // the reachable point nearest the target
    NavMeshPath offMesh;
    // A start with no mesh near it is a failure, and the path is left invalid and without corners.
    EXPECT_FALSE(NavMesh::CalculatePath({-3, 0, 0}, {1, 1, 0}, NavMesh::AllAreas, offMesh));
    EXPECT_EQ(offMesh.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(offMesh.corners().empty());
}

TEST_F(NavMeshTest, AreaMasksAndCostsShapeThePath) {
    // The U covers the same ground as the row below, so it has to go first or it would offer a way
    // around the middle cell.
    NavMesh::RemoveAllNavMeshData();
    NavMeshData d;
    // Three cells in a row; the middle one is area 3.
    d.polygons.push_back({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0});
    d.polygons.push_back({{{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 3});
    d.polygons.push_back({{{2, 0}, {3, 0}, {3, 1}, {2, 1}}, 0});
    NavMesh::AddNavMeshData(d);
    NavMeshPath path;
    // The mask has one bit per area. Clearing bit 3 closes the middle cell, and the path ends at
    // its near edge, x = 1.
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, ~(1 << 3), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(path.corners().back(), Vector3(1, 0.5f, 0));
    // The same path object is used again, so the partial result in it must be replaced completely.
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight walk from x = 0.5 to x = 2.5 is 2 long; detours or doubled corners would make it
    // longer.
    EXPECT_NEAR(path.Length(), 2.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
