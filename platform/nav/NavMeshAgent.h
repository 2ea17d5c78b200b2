#pragma once
// Navigation agents and obstacles. An enabled agent on an active object walks the mesh once per
// frame, in the update phase after tweens and before the timed stand-ins:
// - a destination set this frame is planned at the agent's next update (pathPending until then)
//   and walked from the update after;
// - it walks its corners at `speed` (full speed at once: acceleration is recorded, not
//   simulated) and stops once the rest of the path is within `stoppingDistance` (a stop short
//   of the end lands 0.001 inside it);
// - its corners always begin at its own position, so their length is the remaining distance;
// - with updatePosition off only nextPosition moves; the object is left where it is;
// - it is on the mesh while enabled, active and standing on a polygon of its area mask; one off
//   the mesh (enabled off it, or the mesh went away) does not move and places itself on the
//   nearest mesh point within `radius` as soon as there is one.
// updateRotation and updateUpAxis are recorded only: this stand-in turns nothing.
// An obstacle is an enabled flag only.

#include <cstdint>
#include <functional>

#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Component.h"

namespace platform {

class NavMeshAgent final : public Behaviour {
public:
    // Plans a path as NavMesh::CalculatePath does (tests may script one, see SetPathPlanner).
    using PathPlanner = std::function<bool(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path)>;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& o);
    ~NavMeshAgent() override;

    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int32_t areaMask = NavMesh::AllAreas;

    bool isOnNavMesh() const;
    // The last update's displacement over its delta; zero while standing.
    Vector3 velocity() const noexcept { return velocity_; }
    // The agent's own position, which the object follows while updatePosition is on.
    Vector3 nextPosition() const noexcept { return position_; }
    void set_nextPosition(Vector3 value) { position_ = value; }
    Vector3 destination() const noexcept { return destination_; }
    bool pathPending() const noexcept { return pending_; }
    bool hasPath() const noexcept { return hasPath_; }
    NavMeshPathStatus pathStatus() const noexcept { return path_.status; }
    const NavMeshPath& path() const noexcept { return path_; }
    // The corners' length; infinity while planning or when the destination could not be planned,
    // 0 without a destination.
    float remainingDistance() const;

    // False (logged) when the agent is not on the mesh.
    bool SetDestination(Vector3 target);
    // Forgets the destination and the path; the agent stands.
    void ResetPath();
    // Puts agent and object on the mesh point nearest `position` (within `radius`), forgetting
    // the path; false and nothing moves when there is none.
    bool Warp(Vector3 position);
    // A path from the agent's position; false when it is not on the mesh or none was found.
    bool CalculatePath(Vector3 targetPosition, NavMeshPath& path) const;
    // Follows `path` as given (its corners from the agent's position on).
    bool SetPath(const NavMeshPath& path);

    // Replaces the planner of every agent until the runtime resets; an empty one restores the mesh.
    static void SetPathPlanner(PathPlanner planner);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One step of `deltaTime` seconds; the frame service calls it.
    void NavUpdate(float deltaTime);

private:
    bool Place();
    void Plan();

    Vector3 position_;
    Vector3 velocity_;
    Vector3 destination_;
    NavMeshPath path_;
    bool pending_ = false;
    bool hasPath_ = false;
    bool hasDestination_ = false;
};

class NavMeshObstacle final : public Behaviour {};

}  // namespace platform
