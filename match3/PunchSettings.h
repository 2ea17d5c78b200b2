#pragma once
// The punch a board animation gives to a node (shock waves on contents); designer-set.

#include <cstdint>

#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace game {

struct PunchSettings {
    platform::Handle<platform::Transform> Target;
    platform::Vector3 Direction;
    float Duration = 0.5f;
    platform::Vector3 Strenght = platform::Vector3::one();
    int32_t Vibrato = 10;
    int32_t Elasticity = 1;
    bool Snapping = false;
    platform::Ease Function = platform::Ease::Linear;
};

}  // namespace game
