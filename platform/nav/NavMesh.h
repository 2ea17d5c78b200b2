#pragma once
// Navigation-mesh queries on the x-y plane. A mesh is convex polygons with areas (0..31);
// polygons sharing an edge (both end points within 1e-4) are connected. Paths run A* over
// polygon centres (distance x the area's cost), then the funnel over the shared edges.
// CalculatePath: start off the mesh → invalid (false); target on a reachable polygon →
// complete; otherwise partial, ending at the reachable point nearest the target (true).
// Corners keep the start's z.

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"

namespace platform {

enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    const std::vector<Vector3>& corners() const noexcept { return corners_; }
    int32_t GetCornersNonAlloc(std::vector<Vector3>& out) const;
    void ClearCorners() {
        corners_.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Sum of the segment lengths.
    float Length() const;

private:
    friend struct NavMesh;
    friend class NavMeshAgent;
    std::vector<Vector3> corners_;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int32_t mask = 0;
    bool hit = false;
};

struct NavMeshData {
    struct Polygon {
        std::vector<Vector2> points;  // convex; either winding
        int32_t area = 0;
    };
    std::vector<Polygon> polygons;
    // A grid of w x h unit squares from `origin`, each `cell` wide; `blocked(x, y)` leaves holes.
    template <class Blocked>
    static NavMeshData Grid(Vector2 origin, int32_t w, int32_t h, float cell, Blocked blocked) {
        NavMeshData d;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (blocked(x, y)) continue;
                const Vector2 o = origin + Vector2{x * cell, y * cell};
                d.polygons.push_back({{o, o + Vector2{cell, 0}, o + Vector2{cell, cell}, o + Vector2{0, cell}}, 0});
            }
        return d;
    }
};

struct NavMeshDataInstance {
    int32_t id = 0;
    bool valid() const { return id != 0; }
};

struct NavMesh {
    static constexpr int32_t AllAreas = -1;
    static NavMeshDataInstance AddNavMeshData(const NavMeshData& data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static void RemoveAllNavMeshData();
    static void SetAreaCost(int32_t area, float cost);
    static float GetAreaCost(int32_t area);

    // The nearest point on a polygon of the mask within maxDistance.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath& path);
};

}  // namespace platform
