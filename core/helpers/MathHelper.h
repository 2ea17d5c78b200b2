#pragma once
// Angles and circles in the plane.

#include "platform/math/Vectors.h"

namespace game::MathHelper {

// Signed degrees (-180..180) of from - to against up (0, 1); positive to the right.
float AngleBetween(platform::Vector2 from, platform::Vector2 to);
// The rim counts as inside.
bool IsPointInsideCircle(platform::Vector2 point, platform::Vector2 circlePos, float circleRadius);
// `angle` in radians.
platform::Vector2 GetPointInCircleByAngle(platform::Vector2 center, float angle, float radius = 1.0f);

}  // namespace game::MathHelper
