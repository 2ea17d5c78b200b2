#pragma once
// A zoom object complete while its part stands at its target place and rotation; other
// components move it and raise its OnChangeStatus.

#include "platform/math/Vectors.h"
#include "world/objects/ZoomObject.h"

namespace game {

class TransformCondition : public ZoomObject {
public:
    TransformCondition() = default;
    TransformCondition(const TransformCondition& o) = default;

    // Anchored position in the window.
    platform::Vector2 targetPosition;
    // Euler angles in degrees.
    platform::Vector3 targetRotation;
    float errorPosition = 10.0f;

    // Within errorPosition of the target (inclusive), and at the target rotation.
    bool IsCompleted() override;
    // Its state is its transform.
    void LoadState(bool state) override { (void)state; }
    void OnAction(bool value) override { (void)value; }
    // Snaps to the target position (the rotation stays) and notifies.
    void Skip() override;
};

}  // namespace game
