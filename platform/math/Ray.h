/*
 * Both the constructor and set_direction normalise, so GetPoint's distance is a true length along
 * the ray.
 */
#pragma once
// A ray: an origin and a direction kept normalised.

#include <type_traits>

#include "platform/math/Vectors.h"

namespace platform {

class Ray {
public:
    // Leaves the direction zero, so GetPoint returns the origin at every finite distance until a
    // direction is set.
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    Vector3 origin() const { return origin_; }
    void set_origin(Vector3 v) { origin_ = v; }
    Vector3 direction() const { return direction_; }
    void set_direction(Vector3 v) { direction_ = v.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

static_assert(std::is_trivially_copyable_v<Ray>);

}  // namespace platform
