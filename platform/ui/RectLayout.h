#pragma once
// The engine's rect-transform maths. With the parent's rect P (its own rect; a zero rect at the
// origin when the parent is not a rect transform):
//   anchor corners  A0 = P.min + P.size * anchorMin,  A1 = P.min + P.size * anchorMax
//   size            S  = (A1 - A0) + sizeDelta
//   rect            (-pivot * S, S)            in the element's own space
//   local position  A0 + (A1 - A0) * pivot + anchoredPosition   (z kept)
// The scene's transforms store localPosition on their own: SyncLayout writes it from the
// anchors (and, where code moved the transform itself since the last sync, reads the anchored
// position back from it). The UI syncs every canvas in the late phase and before ray casts.

#include <array>

#include "platform/math/Rect.h"
#include "platform/math/Vectors.h"

namespace platform {

class Camera;
class RectTransform;
class Transform;

namespace RectLayout {

Rect GetRect(const RectTransform& rt);
// The parent's rect, or a zero rect.
Rect ParentRect(const RectTransform& rt);
Vector2 LocalPositionFromAnchors(const RectTransform& rt);
// Offsets: corners of the rect relative to the anchor corners.
void SetOffsetMin(RectTransform& rt, Vector2 offsetMin);
void SetOffsetMax(RectTransform& rt, Vector2 offsetMax);
// 0 = horizontal, 1 = vertical; keeps the anchors and pivot.
void SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size);
// Corners bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> GetLocalCorners(const RectTransform& rt);
std::array<Vector3, 4> GetWorldCorners(RectTransform& rt);
// Writes localPosition of `root` and every rect transform below it (see above).
void SyncLayout(Transform& root);
void SyncOne(RectTransform& rt);

}  // namespace RectLayout

namespace RectTransformUtility {
// `cam` null for overlay canvases (world units are pixels).
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector2& localPoint);
bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* cam = nullptr);
Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector3& worldPoint);
}  // namespace RectTransformUtility

}  // namespace platform
