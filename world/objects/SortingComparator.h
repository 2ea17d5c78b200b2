#pragma once
// Draw order by height: a static object's reference point or line (walls, fences) against which
// a moving object decides whether it is drawn in front (below it) or behind (above it).

#include <cstdint>
#include <vector>

#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace game {

enum class SortingType : int32_t { Point = 0, Line = 1 };

class SortingComparator : public platform::Behaviour {
public:
    SortingComparator() = default;
    SortingComparator(const SortingComparator& o)
        : Behaviour(o), sortingType(o.sortingType), points(o.points), Is2DObject(o.Is2DObject),
          sortingOrderUpper(o.sortingOrderUpper), sortingOrderLower(o.sortingOrderLower) {}

    SortingType sortingType = SortingType::Point;
    // Relative to the object's position: a Point uses points[0], a Line runs points[0] to points[1].
    std::vector<platform::Vector3> points;
    bool Is2DObject = true;
    int32_t sortingOrderUpper = 1;   // given to a moving object in front of (below) this one
    int32_t sortingOrderLower = -1;  // given to a moving object behind (above) this one

    // Signed: positive when this object stands above the other. Point/Point by height; a point
    // against a line by the point's signed distance from the segment; Line/Line and a missing
    // comparator give 0. A comparator lacking the points its type needs gives 0 (logged once).
    float GetDistance(const SortingComparator* other) const;
    float GetDistance(const SortingComparator* other, platform::Vector3& contactPoint) const;
    // The signed distance of `point` from the segment in the x-y plane; `contactPoint` gets the
    // segment's nearest point.
    static float GetLineDistance(platform::Vector3& contactPoint, platform::Vector3 point, platform::Vector3 linePoint0,
                                 platform::Vector3 linePoint1);
    static float GetPointsDistance(platform::Vector3 p1, platform::Vector3 p2) { return p1.y - p2.y; }
    static float Dot(platform::Vector2 u, platform::Vector2 v);
    // The distance between two points; the length of a vector.
    static float Normalize(platform::Vector2 u, platform::Vector2 v);
    static float Normalize(platform::Vector2 v);
    void MovePoint(int32_t i, platform::Vector2 point);

private:
    bool HasPointsFor(SortingType type) const;
    platform::Vector3 WorldPoint(size_t i) const;

    mutable bool reportedShortPoints_ = false;  // the shortage is logged once
};

}  // namespace game
