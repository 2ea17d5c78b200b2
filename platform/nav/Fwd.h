#pragma once
// Forward declarations of the navigation module.

#include <cstdint>

namespace platform {
class NavMeshPath;
struct NavMesh;
struct NavMeshData;
struct NavMeshDataInstance;
struct NavMeshHit;
class NavMeshAgent;
class NavMeshObstacle;
enum class NavMeshPathStatus : int32_t;
}  // namespace platform
