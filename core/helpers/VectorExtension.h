#pragma once
// Vector conversions, bearings and the signed distance to a segment in the plane.

#include <string_view>

#include "platform/math/Vectors.h"

namespace game::VectorExtension {

// Reads "(x, y, z)" (brackets optional, parts after the third ignored) into `vector`. On any
// failure returns false and leaves `vector` as it was.
bool TryToParse(platform::Vector3& vector, std::string_view value);

platform::Vector2 ToVector2(platform::Vector3 vector3);
platform::Vector3 WithZ(platform::Vector3 vector3, int z);

// Bearings of (x, y) in degrees, 0 up to 360: 0 for up, 90 for right, growing clockwise.
float FindDegree(platform::Vector3 vector2);  // computed in double precision
float GetCircleDegree(platform::Vector2 direction);
float GetCircleDegree(platform::Vector3 direction);
// The bearing of (x * a, y * b).
float FindEllipseDegree(platform::Vector2 point, float a, float b);
float FindEllipseDegree(platform::Vector3 point, float a, float b);

// The distance in the plane from `target` to the segment A-B, signed by which side of the
// nearest point the target lies vertically (0 when level with it); `contactPoint` gets that
// nearest point (A or B whole at the ends, z 0 between).
float GetDistanceToLine(platform::Vector3 target, platform::Vector3 linePointA, platform::Vector3 linePointB,
                        platform::Vector3& contactPoint);
float GetDistanceToLine(platform::Vector3 target, platform::Vector3 linePointA, platform::Vector3 linePointB);

float Dot(platform::Vector2 u, platform::Vector2 v);
// The length of `v`, not a unit vector.
float Normalize(platform::Vector2 v);
// The distance between `u` and `v`.
float Normalize(platform::Vector2 u, platform::Vector2 v);

}  // namespace game::VectorExtension
