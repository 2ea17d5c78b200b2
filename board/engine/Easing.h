#pragma once
// Easing functions over t in [0, 1] and curved flight paths.

#include <array>

#include "platform/math/Mathf.h"
#include "platform/math/Vectors.h"

namespace game {

namespace EasingFunctions {
inline float Linear(float t) { return t; }
inline float EaseInQuad(float t) { return t * t; }
inline float EaseOutQuad(float t) { return t * (2.0f - t); }
// The swap animations use this one.
inline float EaseInOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f; }
inline float EaseInCubic(float t) { return t * t * t; }
inline float EaseOutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
inline float EaseInOutCubic(float t) {
    return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
}
inline float EaseInQuart(float t) { return t * t * t * t; }
inline float EaseOutQuart(float t) {
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
inline float EaseInOutQuart(float t) {
    const float u = t - 1.0f;
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
}
inline float EaseInQuint(float t) { return t * t * t * t * t; }
inline float EaseOutQuint(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}
inline float EaseInOutQuint(float t) {
    const float u = t - 1.0f;
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f + 16.0f * u * u * u * u * u;
}
// Damped sine forms; nothing on the board uses them.
inline float EaseInElastic(float t) {
    return t == 0.0f || t == 1.0f ? t : -platform::Mathf::Pow(2.0f, 10.0f * t - 10.0f) * platform::Mathf::Sin((t * 10.0f - 10.75f) * (2.0f * platform::Mathf::PI / 3.0f));
}
inline float EaseOutElastic(float t) {
    return t == 0.0f || t == 1.0f ? t : platform::Mathf::Pow(2.0f, -10.0f * t) * platform::Mathf::Sin((t * 10.0f - 0.75f) * (2.0f * platform::Mathf::PI / 3.0f)) + 1.0f;
}
inline float EaseInOutElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    const float c = 2.0f * platform::Mathf::PI / 4.5f;
    const float s = platform::Mathf::Sin((20.0f * t - 11.125f) * c);
    return t < 0.5f ? -(platform::Mathf::Pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                    : platform::Mathf::Pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}
}  // namespace EasingFunctions

namespace CurveUtils {
// Start, bent middle point and end of a flight; a positive difference bends to the left of
// the direction of travel.
std::array<platform::Vector3, 3> CreateCurve(platform::Vector3 from, platform::Vector3 to, float percent, float difference);
}  // namespace CurveUtils

}  // namespace game
