/*
 * Builds a three-point path whose middle is pushed sideways, perpendicular to the travel in the XY
 * plane.
 */
#include "board/engine/Easing.h"

namespace game {

std::array<platform::Vector3, 3> CurveUtils::CreateCurve(platform::Vector3 from, platform::Vector3 to, float percent,
                                                         float difference) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = platform::Mathf::Sqrt(dx * dx + dy * dy);
    platform::Vector2 n{0.0f, 0.0f};
    // From (0, 0) to (4, 0) the normal is (0, 1), so percent 0.5 and difference 1 give the middle
    // (2, 1).
    if (length > 0.00001f) n = {-dy / length, dx / length};
    const float p = platform::Mathf::Clamp01(percent);
    const platform::Vector3 middle{from.x + dx * p + n.x * difference, from.y + dy * p + n.y * difference,
                                   from.z + (to.z - from.z) * p};
    return {from, middle, to};
}

}  // namespace game
