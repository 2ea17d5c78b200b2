#pragma once
// Tweens of transforms and rect transforms. Each targets its transform: it dies silently with
// it, and Tweens::Kill(transform) stops it.

#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class Transform;
class RectTransform;

enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1, LocalAxisAdd = 3 };
enum class PathType : int32_t { Linear = 0, CatmullRom = 1 };

Ref<Tween> DOMove(Transform& t, Vector3 end, float duration);
Ref<Tween> DOMoveX(Transform& t, float end, float duration);
Ref<Tween> DOMoveY(Transform& t, float end, float duration);
Ref<Tween> DOLocalMove(Transform& t, Vector3 end, float duration);
Ref<Tween> DOLocalMoveX(Transform& t, float end, float duration);
Ref<Tween> DOLocalMoveY(Transform& t, float end, float duration);
Ref<Tween> DOScale(Transform& t, Vector3 end, float duration);
Ref<Tween> DOScale(Transform& t, float end, float duration);
Ref<Tween> DOScaleX(Transform& t, float end, float duration);
Ref<Tween> DOScaleY(Transform& t, float end, float duration);
// Adds `by` to the scale over the duration; several at once add up.
Ref<Tween> DOBlendableScaleBy(Transform& t, Vector3 by, float duration);
// Euler angles: Fast takes the shortest way per axis, FastBeyond360 the literal difference,
// LocalAxisAdd adds the angles to the current rotation.
Ref<Tween> DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Ref<Tween> DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Ref<Tween> DOPunchPosition(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);
Ref<Tween> DOPunchScale(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);
Ref<Tween> DOPunchRotation(Transform& t, Vector3 punch, float duration, int32_t vibrato = 10, float elasticity = 1.0f);
Ref<Tween> DOShakePosition(Transform& t, float duration, float strength = 1.0f, int32_t vibrato = 10,
                           float randomness = 90.0f);
Ref<Tween> DOShakeScale(Transform& t, float duration, float strength = 1.0f, int32_t vibrato = 10,
                        float randomness = 90.0f);
// Through the waypoints, starting from the current position, at constant speed along the path.
// Catmull-Rom paths are measured with 10 samples per segment; with SetSpeedBased the measured
// length over the speed sets the arrival.
Ref<Tween> DOPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
Ref<Tween> DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);

Ref<Tween> DOAnchorPos(RectTransform& t, Vector2 end, float duration);
Ref<Tween> DOAnchorPosX(RectTransform& t, float end, float duration);
Ref<Tween> DOAnchorPosY(RectTransform& t, float end, float duration);
Ref<Tween> DOSizeDelta(RectTransform& t, Vector2 end, float duration);

// Kills (or completes) every tween targeting the transform.
int32_t DOKill(Transform& t, bool complete = false);
int32_t DOComplete(Transform& t);

// Points of a path as the tween walks them: `samples` per segment for Catmull-Rom, the corners
// for linear paths (first point = start).
std::vector<Vector3> SamplePath(const std::vector<Vector3>& points, PathType type, int samples = 10);

}  // namespace platform
