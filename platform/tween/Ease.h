#pragma once
// Easing functions. Shapes are Robert Penner's equations; OutBack and InBack overshoot by
// 1.70158. The default ease of a tween is OutQuad, of a sequence Linear.

#include <cstdint>

namespace platform {

class AnimationCurve;

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InExpo,
    OutExpo,
    InOutExpo,
    Custom,  // an animation curve over [0, 1]
};

// Eased progress for t in [0, 1]; the ends map to 0 and 1 exactly.
float EaseValue(Ease ease, float t);
float EaseValue(Ease ease, const AnimationCurve* curve, float t);

}  // namespace platform
