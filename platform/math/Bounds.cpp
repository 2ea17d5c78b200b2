/*
 * Intersects a ray with the box by clipping the ray's line against the three pairs of faces and
 * keeping the stretch that lies inside all of them.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <limits>

namespace platform {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = min(), hi = max(), o = ray.origin(), d = ray.direction();
    // Starts as the whole line, so hits behind the origin are kept until the end.
    double tmin = -std::numeric_limits<double>::infinity();
    double tmax = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this slab: it must already lie inside it.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        double t1 = (static_cast<double>(lo[axis]) - o[axis]) / d[axis];
        double t2 = (static_cast<double>(hi[axis]) - o[axis]) / d[axis];
        // A ray running towards negative values meets the high face first, so the pair is put in
        // order.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) tmin = t1;
        if (t2 < tmax) tmax = t2;
        // The ray leaves one slab before it enters another, so it misses the box.
        if (tmin > tmax) {
            distance = 0.0f;
            return false;
        }
    }
    // The whole overlap lies behind the origin.
    if (tmax < 0.0) {
        distance = 0.0f;
        return false;
    }
    // For faces at -1 and 1 on x and a unit ray along +x, an origin at -5 gives 4 and one at 0
    // gives -1.
    distance = static_cast<float>(tmin);
    return true;
}

}  // namespace platform
