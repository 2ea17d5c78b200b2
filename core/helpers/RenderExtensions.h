#pragma once
// What a camera shows: an orthographic camera's visible box, and whether a UI rectangle's
// corners reach the screen.

#include <cstdint>

#include "platform/math/Bounds.h"

namespace platform {
class Camera;
class RectTransform;
}  // namespace platform

namespace game {

namespace CameraExtensions {
// Centred on the camera's x and y at z 0, sized by the orthographic size and the screen aspect.
platform::Bounds GetOrthographicBounds(const platform::Camera& camera);
}  // namespace CameraExtensions

namespace RendererExtensions {
// Corners whose screen point lies in [0, width) x [0, height); depth is not tested.
int32_t CountCornersVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera);
bool IsFullyVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera);
bool IsVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera);
}  // namespace RendererExtensions

}  // namespace game
