#pragma once
// Points, paths and lengths on the navigation mesh (all areas).

#include <span>

#include "platform/math/Vectors.h"
#include "platform/nav/NavMesh.h"

namespace game {

namespace NavigationHelper {
// The nearest mesh point within `maxDistance`, or the target itself when there is none.
platform::Vector3 GetPositionOnNavMesh(platform::Vector3 targetPosition, float maxDistance = 2.0f);
// A random point `radius` away from `destination`, moved onto the mesh (searching 2 around it).
platform::Vector3 GetRandomPositionInRadiusOnNavMesh(platform::Vector3 destination, float radius = 1.0f);
// A new path from source to target in `path`; true when the mesh yields one.
bool FindPath(platform::Vector3 sourcePosition, platform::Vector3 targetPosition, platform::NavMeshPath& path);
}  // namespace NavigationHelper

// What the remaining-distance query reads of a navigation agent.
struct NavAgentState {
    bool pathPending = false;
    float remainingDistance = 0.0f;  // the agent's own figure
    const platform::NavMeshPath* path = nullptr;
};

namespace NavMeshPathExtensions {
// Sum of the 3D distances between consecutive corners; 0 for fewer than two.
float GetDistanceByCorners(const platform::NavMeshPath& path);
// The same sum; 0 for a path without corners.
float GetPathDistance(const platform::NavMeshPath& path);
// The corners' length while the agent's path is usable, else the agent's own figure.
float GetPathRemainingDistance(const NavAgentState& agent);
// The corner that begins the stretch in which `distance` falls (the last corner past the end);
// false with the zero vector for an invalid path or one without corners.
bool TryGetPointByDistance(const platform::NavMeshPath& path, float distance, platform::Vector3& nearPoint);
// The same over a status and corners.
bool TryGetPointByDistance(platform::NavMeshPathStatus status, std::span<const platform::Vector3> corners,
                           float distance, platform::Vector3& nearPoint);
float GetDistanceByCorners(std::span<const platform::Vector3> corners);
}  // namespace NavMeshPathExtensions

}  // namespace game
