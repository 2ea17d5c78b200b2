// Agents walking the mesh: planning at the next update, arrival within the stopping distance,
// the object left alone with updatePosition off, partial and scripted paths, and losing the mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// The U around the wall at 2 < x < 3, y < 4, plus an island at x 10..12.
class NavMeshAgentTest : public ::testing::Test {
protected:
    // The handle of the U is kept so that a test can take that mesh away and put it back; the
    // island's is not needed again.
    void SetUp() override {
        mesh = NavMesh::AddNavMeshData(UShape());
        NavMeshData island;
        island.polygons.push_back({{{10, 0}, {12, 0}, {12, 2}, {10, 2}}, 0});
        NavMesh::AddNavMeshData(island);
    }
    // The position is set before the agent is added, because a new agent places itself on the mesh
    // from where its object stands.
    Handle<NavMeshAgent> MakeAgent(Vector3 at, float speed = 2.0f) {
        auto go = GameObject::Create("walker");
        go->transform()->set_position(at);
        auto agent = go->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }
    NavMeshData UShape() const;
    harness::TestRuntime t;
    NavMeshDataInstance mesh;
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinTheStoppingDistance) {
    const Vector3 target{4.5f, 0.5f, 0};
    // Each slanted leg spans 1.5 by 3.5, about 3.81 long, and the top adds 1, which makes about
    // 8.62 in all.
    const float path = 2.0f * std::sqrt(1.5f * 1.5f + 3.5f * 3.5f) + 1.0f;  // via (2, 4) and (3, 4)
    for (float stopping : {0.0f, 1.0f}) {
        SCOPED_TRACE(stopping);
        auto agent = MakeAgent({0.5f, 0.5f, 0});
        agent->stoppingDistance = stopping;
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(target));
        // SetDestination only records the request. Until the next update plans it, the path is
        // pending and the remaining distance is infinite.
        EXPECT_TRUE(agent->pathPending());
        EXPECT_TRUE(std::isinf(agent->remainingDistance()));
        // The first step plans and the second one walks, so the checks after each must stay in
        // this order.
        t.Step();
        EXPECT_FALSE(agent->pathPending());
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_EQ(agent->velocity(), Vector3::zero()) << "planned, not yet walked";
        EXPECT_NEAR(agent->remainingDistance(), path, 1e-3f);
        t.Step();
        // Full speed from the first step: 2 units/s over 0.02 s.
        EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);
        EXPECT_EQ(agent->transform()->position(), agent->nextPosition());
        // The path is trimmed as the agent walks: its first corner is the agent's own place, and
        // the bend at (2, 4) still comes next.
        EXPECT_EQ(agent->path().corners().front(), agent->nextPosition());
        EXPECT_EQ(agent->path().corners()[1], Vector3(2, 4, 0));
        EXPECT_NEAR(agent->remainingDistance(), path - 0.04f, 1e-3f);
        // The walk takes about 4.3 s at 2 units/s, some 215 steps, so 400 leaves ample room before
        // the wait counts as failed.
        ASSERT_TRUE(t.RunUntil([&] { return agent->velocity() == Vector3::zero(); }, 400));
        EXPECT_LE(agent->remainingDistance(), stopping);
        EXPECT_NEAR(agent->remainingDistance(), stopping, 2e-3f);
        EXPECT_NEAR(Vector3::Distance(agent->transform()->position(), target), stopping, 2e-3f);
        // Both rounds share one runtime, so the finished walker is switched off before another
        // starts from the same spot.
        agent->gameObject()->SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, WithUpdatePositionOffOnlyTheNextPositionMoves) {
    auto agent = MakeAgent({0.5f, 0.5f, 0});
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({1.5f, 3.5f, 0}));
    // One step plans and ten walk 0.04 each, hence the 0.4 below.
    t.StepFrames(11);
    EXPECT_EQ(agent->transform()->position(), Vector3(0.5f, 0.5f, 0));
    EXPECT_NEAR(Vector3::Distance(agent->nextPosition(), {0.5f, 0.5f, 0}), 0.4f, 1e-4f);
    // The agent walks from where it stands, not from the object: setting nextPosition moves it.
    agent->set_nextPosition({1.5f, 0.5f, 0});
    t.Step();
    // From (1.5, 0.5) the target is straight ahead, so only start and end remain. Any drift in x
    // would mean the old slanted line was still being followed.
    EXPECT_EQ(agent->path().corners().size(), 2u);
    EXPECT_NEAR(agent->nextPosition().x, 1.5f, 1e-4f);
    EXPECT_EQ(agent->transform()->position(), Vector3(0.5f, 0.5f, 0));
}

TEST_F(NavMeshAgentTest, UnreachableAndScriptedPathsArePartialAndEndWhereTheyCan) {
    // At 10 units/s a step covers 0.2, so 30 steps are far more than the short walk to the edge
    // needs.
    auto agent = MakeAgent({4.5f, 0.5f, 0}, 10.0f);
    ASSERT_TRUE(agent->SetDestination({11, 1, 0}));
    t.StepFrames(30);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    // The island cannot be reached, so the agent ends at the point of the U nearest to (11, 1), on
    // its right edge at x = 5.
    EXPECT_EQ(agent->transform()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(agent->velocity(), Vector3::zero());

    // A scripted planner: every path is partial and stops halfway.
    NavMeshAgent::SetPathPlanner([](Vector3 from, Vector3 to, int32_t mask, NavMeshPath& path) {
        // This asks the mesh directly. The agent's own CalculatePath runs through this planner, so
        // calling it here would recurse. From (5, 1) to (5, 3) the halfway point is (5, 2).
        if (!NavMesh::CalculatePath(from, (from + to) / 2.0f, mask, path)) return false;
        // The status is set after the call, which fills in the path with a status of its own.
        path.status = NavMeshPathStatus::PathPartial;
        return true;
    });
    ASSERT_TRUE(agent->SetDestination({5, 3, 0}));
    t.StepFrames(30);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(agent->transform()->position(), Vector3(5, 2, 0));
    NavMeshPath asked;
    // Direct queries go through the planner as well: from (5, 2) to (5, 4) the answer ends at (5,
    // 3).
    EXPECT_TRUE(agent->CalculatePath({5, 4, 0}, asked));
    EXPECT_EQ(asked.corners().back(), Vector3(5, 3, 0));
    // The planner belongs to the class, not to one agent. An empty function brings the mesh's own
    // planning back, and the same query is complete again.
    NavMeshAgent::SetPathPlanner({});
    EXPECT_TRUE(agent->CalculatePath({5, 4, 0}, asked));
    EXPECT_EQ(asked.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, OffTheMeshItStandsRefusesDestinationsAndResumesWhenTheMeshReturns) {
    // Three units from the nearest edge is beyond the reach of an agent's radius, so this one
    // stays off the mesh and where it was put.
    auto off = MakeAgent({-3, 0, 0});
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_FALSE(off->SetDestination({1, 1, 0}));
    EXPECT_TRUE(t.log().Contains(LogType::Error, "SetDestination"));
    NavMeshPath none;
    EXPECT_FALSE(off->CalculatePath({1, 1, 0}, none));
    // A warp that finds no mesh near its goal reports false and leaves the object in place.
    EXPECT_FALSE(off->Warp({-3, 3, 0}));
    EXPECT_EQ(off->transform()->position(), Vector3(-3, 0, 0));
    // Within its radius of the mesh it places itself on it.
    auto near = MakeAgent({-0.3f, 1, 0});
    EXPECT_TRUE(near->isOnNavMesh());
    // The object moves with the agent at once, before any step: from x = -0.3 to the edge at x =
    // 0.
    EXPECT_EQ(near->transform()->position(), Vector3(0, 1, 0));
    near->set_enabled(false);
    EXPECT_FALSE(near->isOnNavMesh());

    auto agent = MakeAgent({0.5f, 0.5f, 0});
    ASSERT_TRUE(agent->SetDestination({0.5f, 3.5f, 0}));
    // One step plans and nine walk, 0.36 of the 3 units, so the mesh disappears while the agent is
    // still on its way.
    t.StepFrames(10);
    const Vector3 stoppedAt = agent->transform()->position();
    NavMesh::RemoveNavMeshData(mesh);
    t.StepFrames(10);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), stoppedAt);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // The destination is not set again: the agent has kept it and plans anew once there is mesh
    // under it. About 2.64 units remain, 66 steps of the 200 allowed.
    mesh = NavMesh::AddNavMeshData(UShape());
    ASSERT_TRUE(t.RunUntil([&] { return agent->remainingDistance() == 0.0f; }, 200));
    EXPECT_EQ(agent->transform()->position(), Vector3(0.5f, 3.5f, 0));

    // Warp: onto the nearest point, path forgotten.
    ASSERT_TRUE(agent->SetDestination({4.5f, 0.5f, 0}));
    // One step plans the path, so that the warp has something to forget.
    t.Step();
    EXPECT_TRUE(agent->Warp({4.7f, 4.7f, 0}));
    EXPECT_EQ(agent->transform()->position(), Vector3(4.7f, 4.7f, 0));
    EXPECT_FALSE(agent->hasPath());
    // A further step shows that no destination is left to pull the agent away from where it was
    // put.
    t.Step();
    EXPECT_EQ(agent->transform()->position(), Vector3(4.7f, 4.7f, 0));
}

// Neighbouring pieces share whole edges, which is what links them. The inner corners (2, 4) and
// (3, 4) are where paths round the wall bend. The number after each outline is its area.
NavMeshData NavMeshAgentTest::UShape() const {
    NavMeshData u;
    u.polygons.push_back({{{0, 0}, {2, 0}, {2, 4}, {0, 4}}, 0});
    u.polygons.push_back({{{0, 4}, {2, 4}, {2, 5}, {0, 5}}, 0});
    u.polygons.push_back({{{2, 4}, {3, 4}, {3, 5}, {2, 5}}, 0});
    u.polygons.push_back({{{3, 4}, {5, 4}, {5, 5}, {3, 5}}, 0});
    u.polygons.push_back({{{3, 0}, {5, 0}, {5, 4}, {3, 4}}, 0});
    return u;
}

}  // namespace
}  // namespace platform
