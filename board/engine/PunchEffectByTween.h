#pragma once
// The punch a board animation gives to a node (shock waves on contents, the project's explosion
// punch); designer-set.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace platform {
class Tween;
}

namespace game {

struct PunchEffectByTween {
    platform::Handle<platform::Transform> Target;
    platform::Vector3 Direction;
    float Duration = 0.5f;
    // Per-axis scale of the direction, read by the chip mover's punch like Snapping and Function.
    platform::Vector3 Strenght = platform::Vector3::one();
    int32_t Vibrato = 10;
    int32_t Elasticity = 1;
    bool Snapping = false;
    platform::Ease Function = platform::Ease::Linear;

    PunchEffectByTween() = default;
    PunchEffectByTween(const PunchEffectByTween& settings) = default;
    PunchEffectByTween& operator=(const PunchEffectByTween& settings) = default;

    // Punches Target's world position by Direction; none without a target. The tween dies with
    // the target.
    platform::Ref<platform::Tween> Punch() const;
};

}  // namespace game
