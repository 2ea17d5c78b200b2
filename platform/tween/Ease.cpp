/*
 * Maps tween progress from 0 to 1 onto an eased value. EaseValue pins the ends and leaves the
 * interior to Raw, which computes in double; the overload with a curve uses it only for
 * Ease::Custom.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/AnimationCurve.h"

namespace platform {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

double Raw(Ease ease, double t) {
    switch (ease) {
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0);
        case Ease::Linear:
        // Custom without a curve ends up here and runs linearly.
        case Ease::Custom: return t;
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine: return std::sin(t * kPi / 2.0);
        case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1.0);
        case Ease::InQuad: return t * t;
        case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : -1.0 + (4.0 - 2.0 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const double u = t - 1.0;
            return u * u * u + 1.0;
        }
        case Ease::InOutCubic: {
            if (t < 0.5) return 4.0 * t * t * t;
            // Shifts the second half so that both halves meet at 0.5: t = 0.5 gives u = -1 and 0.5
            // * -1 + 1 = 0.5.
            const double u = 2.0 * t - 2.0;
            return 0.5 * u * u * u + 1.0;
        }
        // Dips below zero first: t = 0.5 gives about -0.088, so callers can't assume results
        // within 0 to 1.
        case Ease::InBack: return t * t * ((kBack + 1.0) * t - kBack);
        case Ease::OutBack: {
            const double u = t - 1.0;
            return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
        }
        case Ease::InOutBack: {
            const double s = kBack * 1.525;
            double u = t * 2.0;
            if (u < 1.0) return 0.5 * (u * u * ((s + 1.0) * u - s));
            u -= 2.0;
            return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
        }
        // The power alone would give 2^-10, about 0.001, at t = 0.
        case Ease::InExpo: return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::OutExpo: return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            if (t == 0.0 || t == 1.0) return t;
            if (t < 0.5) return 0.5 * std::pow(2.0, 20.0 * t - 10.0);
            return 1.0 - 0.5 * std::pow(2.0, -20.0 * t + 10.0);
    }
    return t;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Raw(ease, static_cast<double>(t)));
}

float EaseValue(Ease ease, const AnimationCurve* curve, float t) {
    // Only the input is clamped; the curve's own values at 0 and 1 are returned, not forced to 0
    // and 1.
    if (ease == Ease::Custom && curve) return curve->Evaluate(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    return EaseValue(ease, t);
}

}  // namespace platform
