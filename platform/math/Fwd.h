#pragma once
// Forward declarations of the maths types, for headers that only name them.

namespace platform {
struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Quaternion;
struct Matrix4x4;
struct Bounds;
struct Rect;
class Ray;
struct Color;
struct Color32;
struct Keyframe;
class AnimationCurve;
class Gradient;
struct GradientColorKey;
struct GradientAlphaKey;
struct MinMaxGradient;
enum class MidpointRounding;
}  // namespace platform
