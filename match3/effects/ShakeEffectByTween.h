#pragma once
// A shake of a node's world position; designer-set.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"

namespace platform {
class Tween;
}

namespace game {

struct ShakeEffectByTween {
    platform::Handle<platform::Transform> Target;
    float Duration = 0.5f;
    platform::Vector3 Strenght = platform::Vector3::one();
    int32_t Vibrato = 10;
    // Degrees.
    float Randomness = 90.0f;
    bool FadeOut = true;

    // Shakes Target's world position and ends where it started; none without a target. The tween
    // dies with the target.
    platform::Ref<platform::Tween> Shake() const;
};

}  // namespace game
