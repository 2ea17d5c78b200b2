#pragma once
// A tween that moves a UI element's anchored position along a path of points, starting from
// where the element stands when the tween starts; z is dropped. Easing, delays and completion
// are left to the caller. The tween targets the element, so killing the element's tweens stops
// it, and it dies with the element.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"

namespace platform {
class RectTransform;
class Tween;
}  // namespace platform

namespace game {

// Straight segments; a Catmull-Rom curve through the points; cubic Bezier segments, the points in
// groups of three (the segment's end, the control point after the segment's start, the control
// point before its end).
enum class PathType : int32_t { Linear = 0, CatmullRom = 1, CubicBezier = 2 };
PLATFORM_ENUM(PathType, Linear, CatmullRom, CubicBezier)

// The orientation convention along the path. Nothing here turns the element, so it is kept for
// callers only.
enum class PathMode : int32_t { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
PLATFORM_ENUM(PathMode, Ignore, Full3D, TopDown2D, Sidescroller2D)

// `resolution`: samples per curved segment, at least 1. The gizmo colour only marks the path in
// an editor and draws nothing here.
platform::Ref<platform::Tween> DOAnchoredPath(platform::RectTransform& target, std::vector<platform::Vector3> path,
                                              float duration, PathType pathType = PathType::Linear,
                                              PathMode pathMode = PathMode::Full3D, int32_t resolution = 10,
                                              std::optional<platform::Color> gizmoColor = std::nullopt);

}  // namespace game
