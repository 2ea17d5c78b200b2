/*
 * Plane geometry on plain values, with no state: a signed angle against up, a circle test and a
 * point on a circle.
 */
#include "core/helpers/MathHelper.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace game::MathHelper {

float AngleBetween(platform::Vector2 from, platform::Vector2 to) {
    const platform::Vector2 d = from - to;
    const platform::Vector2 up = platform::Vector2::up();
    // Up has length 1, so this is the length of d; nearly coincident points skip the division and
    // give 0.
    const float denominator = platform::Mathf::Sqrt(d.sqrMagnitude() * up.sqrMagnitude());
    float unsignedAngle = 0.0f;
    if (denominator >= platform::Vector2::kEpsilonNormalSqrt) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float c = platform::Mathf::Clamp(platform::Vector2::Dot(d, up) / denominator, -1.0f, 1.0f);
        unsignedAngle = std::acos(c) * platform::Mathf::Rad2Deg;
    }
    // With up at (0, 1) this reduces to the sign of d.x: d = (1, 0) gives 90, (-1, 0) gives -90,
    // and straight down gives 180.
    const float sign = d.x * up.y - d.y * up.x >= 0.0f ? 1.0f : -1.0f;
    return sign * unsignedAngle;
}

bool IsPointInsideCircle(platform::Vector2 point, platform::Vector2 circlePos, float circleRadius) {
    return platform::Vector2::Distance(point, circlePos) <= circleRadius;
}

platform::Vector2 GetPointInCircleByAngle(platform::Vector2 center, float angle, float radius) {
    return {center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius};
}

}  // namespace game::MathHelper
