/*
 * Wraps mesh queries and measures the paths they yield. Sampling and path search pass every area
 * to the mesh, while the length functions work purely on a path's corners. The overloads that take
 * a path unpack it and hand over to the ones that take a span, so the arithmetic lives in one
 * place.
 */
#include "core/helpers/NavigationHelper.h"

#include "platform/random/EngineRandom.h"

namespace game {

platform::Vector3 NavigationHelper::GetPositionOnNavMesh(platform::Vector3 targetPosition, float maxDistance) {
    platform::NavMeshHit hit;
    // A miss is not reported: the caller gets its own target back and cannot tell that it lies off
    // the mesh.
    if (platform::NavMesh::SamplePosition(targetPosition, hit, maxDistance, platform::NavMesh::AllAreas)) return hit.position;
    return targetPosition;
}

platform::Vector3 NavigationHelper::GetRandomPositionInRadiusOnNavMesh(platform::Vector3 destination, float radius) {
    // Normalizing pushes the random point out to the sphere's surface, so the offset is `radius`
    // long rather than anything up to it. The direction is three-dimensional and may point up or
    // down; the snap to the mesh can then change the final distance.
    const platform::Vector3 direction = platform::Vector3::Normalize(platform::EngineRandom::insideUnitSphere());
    return GetPositionOnNavMesh(destination + direction * radius, 2.0f);
}

bool NavigationHelper::FindPath(platform::Vector3 sourcePosition, platform::Vector3 targetPosition,
                                platform::NavMeshPath& path) {
    // Whatever the caller's path held is dropped before the search, even when the search then
    // fails.
    path = platform::NavMeshPath();
    return platform::NavMesh::CalculatePath(sourcePosition, targetPosition, platform::NavMesh::AllAreas, path);
}

float NavMeshPathExtensions::GetDistanceByCorners(std::span<const platform::Vector3> corners) {
    float sum = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) sum += platform::Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
}

float NavMeshPathExtensions::GetDistanceByCorners(const platform::NavMeshPath& path) {
    return GetDistanceByCorners(path.corners());
}

float NavMeshPathExtensions::GetPathDistance(const platform::NavMeshPath& path) {
    return GetDistanceByCorners(path.corners());
}

float NavMeshPathExtensions::GetPathRemainingDistance(const NavAgentState& agent) {
    // The order matters: the pointer is tested before it is read. A path with a single corner
    // passes and measures 0, not the agent's figure.
    if (agent.pathPending || !agent.path || agent.path->status == platform::NavMeshPathStatus::PathInvalid ||
        agent.path->corners().empty())
        return agent.remainingDistance;
    return GetDistanceByCorners(agent.path->corners());
}

bool NavMeshPathExtensions::TryGetPointByDistance(platform::NavMeshPathStatus status,
                                                  std::span<const platform::Vector3> corners, float distance,
                                                  platform::Vector3& nearPoint) {
    nearPoint = platform::Vector3::zero();
    if (status == platform::NavMeshPathStatus::PathInvalid || corners.empty()) return false;
    float walked = 0.0f;
    // With corners at 0, 3 and 7 on a line, a distance of 2 gives the corner at 0 and 4 gives the
    // one at 3. The comparison is strict, so exactly 3 already belongs to the second stretch, and
    // 7 or more falls through to the last corner.
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        walked += platform::Vector3::Distance(corners[i], corners[i + 1]);
        if (distance < walked) {
            nearPoint = corners[i];
            return true;
        }
    }
    nearPoint = corners.back();
    return true;
}

bool NavMeshPathExtensions::TryGetPointByDistance(const platform::NavMeshPath& path, float distance,
                                                  platform::Vector3& nearPoint) {
    return TryGetPointByDistance(path.status, path.corners(), distance, nearPoint);
}

}  // namespace game
