#pragma once
// Where a reward fly-in starts or ends on screen; copied by value. Positions are in the HUD
// canvas's units (screen pixels over the canvas scale factor).

#include "platform/math/Vectors.h"

namespace platform {
class Canvas;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

struct ResourceCollectTarget {
    platform::Vector3 Position;   // the anchored position; z is 0 for canvas targets
    platform::Vector3 SizeDelta;  // the icon size at that point (width, height, 0)

    static constexpr platform::Vector3 DefaultSize() { return {64.0f, 64.0f, 0.0f}; }
    // The origin at the default size.
    static ResourceCollectTarget Empty() { return {platform::Vector3::zero(), DefaultSize()}; }

    // The common canvas of the game UI, given the main camera first when it has no camera of its
    // own; none without a common canvas.
    platform::Canvas* Canvas() const;
    // The canvas camera's screen point of `worldPos` over the canvas scale factor, z = 0.
    platform::Vector3 GetScreenPositionFromWorld(platform::Vector3 worldPos) const;
    void SetPositionFromWorld(platform::Vector3 worldPos) { Position = GetScreenPositionFromWorld(worldPos); }
    // A target at the screen point of a world position, at the default size (board items).
    static ResourceCollectTarget FromWorldPosition(platform::Vector3 position);
};

namespace ResourceCollectTargetExtensions {
// The screen data of a transform: the size of its rectangle (0 x 0 without one) and the common
// canvas camera's screen point of its world position, over the scale factor of the nearest canvas
// above it (z = 0 then; the raw screen point when there is no canvas above).
ResourceCollectTarget GetResourceCollectTargetData(platform::Transform& transform);
// Puts the rectangle at the target's anchored position and size.
void ApplyTargetResourceCollectData(platform::RectTransform& rect, const ResourceCollectTarget& target);
}  // namespace ResourceCollectTargetExtensions

}  // namespace game
