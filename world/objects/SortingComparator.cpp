/*
 * Measures how far two comparators are apart, each being a point or a line of reference points
 * stored relative to its object. GetDistance checks that both sides have enough points, converts
 * them to world positions and picks the calculation by the pair of types.
 */
#include "world/objects/SortingComparator.h"

#include <string>

#include "core/helpers/VectorExtension.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

// A line needs two points and any other type one. A line with a single point therefore fails, and
// the error is logged once per comparator, not on every comparison.
bool SortingComparator::HasPointsFor(SortingType type) const {
    const size_t needed = type == SortingType::Line ? 2 : 1;
    if (points.size() >= needed) return true;
    if (!reportedShortPoints_) {
        reportedShortPoints_ = true;
        platform::Debug::LogError("The sorting comparator on \"" + gameObject()->name() + "\" has " +
                                  std::to_string(points.size()) + " reference points where it needs " +
                                  std::to_string(needed) + "; it sorts nothing.");
    }
    return false;
}

// Only the object's position is added, so its rotation and scale have no effect: a point (1, 0, 0)
// on an object at (10, 5, 0) gives (11, 5, 0).
platform::Vector3 SortingComparator::WorldPoint(size_t i) const { return points[i] + transform()->position(); }

float SortingComparator::GetDistance(const SortingComparator* other) const {
    platform::Vector3 contactPoint;
    return GetDistance(other, contactPoint);
}

float SortingComparator::GetDistance(const SortingComparator* other, platform::Vector3& contactPoint) const {
    // Set before any check, so the caller gets a usable position even when the distance returned
    // is 0; between two points it stays at this object's own first point.
    contactPoint = points.empty() ? transform()->position() : WorldPoint(0);
    if (!other || !HasPointsFor(sortingType)) return 0.0f;
    const SortingComparator& peer = *other;
    if (!peer.HasPointsFor(peer.sortingType)) return 0.0f;
    if (sortingType == SortingType::Point && peer.sortingType == SortingType::Point)
        return GetPointsDistance(WorldPoint(0), peer.WorldPoint(0));
    if (sortingType == SortingType::Point && peer.sortingType == SortingType::Line)
        return GetLineDistance(contactPoint, WorldPoint(0), peer.WorldPoint(0), peer.WorldPoint(1));
    // The arguments swap sides so that the point comes first and the line's ends follow, as in the
    // case above.
    if (sortingType == SortingType::Line && peer.sortingType == SortingType::Point)
        return GetLineDistance(contactPoint, peer.WorldPoint(0), WorldPoint(0), WorldPoint(1));
    // Two lines are not measured and give 0.
    return 0.0f;
}

float SortingComparator::GetLineDistance(platform::Vector3& contactPoint, platform::Vector3 point,
                                         platform::Vector3 linePoint0, platform::Vector3 linePoint1) {
    return VectorExtension::GetDistanceToLine(point, linePoint0, linePoint1, contactPoint);
}

float SortingComparator::Dot(platform::Vector2 u, platform::Vector2 v) { return VectorExtension::Dot(u, v); }

float SortingComparator::Normalize(platform::Vector2 u, platform::Vector2 v) { return VectorExtension::Normalize(u, v); }

float SortingComparator::Normalize(platform::Vector2 v) { return VectorExtension::Normalize(v); }

void SortingComparator::MovePoint(int32_t i, platform::Vector2 point) {
    // With two points, indices 0 and 1 are accepted; -1 and 2 are ignored.
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return;
    // The value is stored as an offset from the object, and any earlier z is replaced by 0.
    points[static_cast<size_t>(i)] = platform::Vector3{point.x, point.y, 0.0f};
}

}  // namespace game
