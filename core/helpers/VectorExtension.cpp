/*
 * Parses vectors from text, converts between vector shapes, and works out bearings and signed
 * distances in the x-y plane. The float bearing functions share one helper, the ellipse ones after
 * scaling the point, while FindDegree repeats the calculation in double. The functions keep no
 * state, so they can be called in any order.
 */
#include "core/helpers/VectorExtension.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/text/Number.h"

namespace game::VectorExtension {

namespace {

// x goes first into atan2, which measures the angle from the y axis instead of the x axis. The
// result runs from -180 to 180, and the negative half is shifted up: (-1, 0) gives -90, then 270.
float Bearing(float x, float y) {
    float degrees = std::atan2(x, y) * platform::Mathf::Rad2Deg;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

bool IsBracket(char c) { return c == '(' || c == ')'; }

}  // namespace

bool TryToParse(platform::Vector3& vector, std::string_view value) {
    while (!value.empty() && IsBracket(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsBracket(value.back())) value.remove_suffix(1);
    // Empty parts are kept, so "1,,3" still counts as three and its middle part goes to the number
    // parser, while "1,2" is refused by the count.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = value.find(',', start);
        parts.push_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 3) return false;
    // Filled apart from the caller's vector, since a later part may fail after earlier ones have
    // parsed.
    platform::Vector3 parsed;
    for (int i = 0; i < 3; ++i)
        if (!platform::TryParseSingle(parts[static_cast<size_t>(i)], parsed[i])) return false;
    vector = parsed;
    return true;
}

platform::Vector2 ToVector2(platform::Vector3 vector3) { return {vector3.x, vector3.y}; }

platform::Vector3 WithZ(platform::Vector3 vector3, int z) { return {vector3.x, vector3.y, static_cast<float>(z)}; }

float FindDegree(platform::Vector3 vector2) {
    double degrees = std::atan2(static_cast<double>(vector2.x), static_cast<double>(vector2.y)) * (180.0 / M_PI);
    if (degrees < 0.0) degrees += 360.0;
    return static_cast<float>(degrees);
}

float GetCircleDegree(platform::Vector2 direction) { return Bearing(direction.x, direction.y); }
float GetCircleDegree(platform::Vector3 direction) { return Bearing(direction.x, direction.y); }
float FindEllipseDegree(platform::Vector2 point, float a, float b) { return Bearing(point.x * a, point.y * b); }
float FindEllipseDegree(platform::Vector3 point, float a, float b) { return Bearing(point.x * a, point.y * b); }

float GetDistanceToLine(platform::Vector3 target, platform::Vector3 linePointA, platform::Vector3 linePointB,
                        platform::Vector3& contactPoint) {
    const platform::Vector2 ab{linePointB.x - linePointA.x, linePointB.y - linePointA.y};
    const platform::Vector2 at{target.x - linePointA.x, target.y - linePointA.y};
    // The projection of the target on A-B, scaled by the segment's length, so comparing it with
    // the squared length needs no root. With A (0, 0), B (4, 0) and target (1, 2), c is 4 and len2
    // is 16, so the contact is (1, 0) and the result 2.
    const float c = platform::Vector2::Dot(at, ab);
    // When A and B coincide in the plane c is 0, so this branch also keeps a zero length out of
    // the division below.
    if (c <= 0.0f) {
        contactPoint = linePointA;
    } else {
        const float len2 = platform::Vector2::Dot(ab, ab);
        if (c >= len2)
            contactPoint = linePointB;
        else
            contactPoint = {linePointA.x + ab.x * c / len2, linePointA.y + ab.y * c / len2, 0.0f};
    }
    const float dx = target.x - contactPoint.x;
    const float dy = target.y - contactPoint.y;
    // The sign multiplies the whole distance: for that segment a target at (6, 0) returns 0
    // although it lies 2 beyond B.
    const float sign = dy > 0.0f ? 1.0f : (dy < 0.0f ? -1.0f : 0.0f);
    return std::sqrt(dx * dx + dy * dy) * sign;
}

float GetDistanceToLine(platform::Vector3 target, platform::Vector3 linePointA, platform::Vector3 linePointB) {
    platform::Vector3 contact;
    return GetDistanceToLine(target, linePointA, linePointB, contact);
}

float Dot(platform::Vector2 u, platform::Vector2 v) { return u.x * v.x + u.y * v.y; }
float Normalize(platform::Vector2 v) { return v.magnitude(); }
float Normalize(platform::Vector2 u, platform::Vector2 v) { return (u - v).magnitude(); }

}  // namespace game::VectorExtension
