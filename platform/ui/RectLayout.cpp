/*
 * Derives rects and local positions from anchors, and converts between screen points and points on
 * a rect. Sizes are computed on demand by walking up the parents and are not cached, so an anchor
 * change shows in the next GetRect. Positions are different: the transform holds a stored copy,
 * which SyncOne refreshes and compares with a table of its last writes. The screen functions build
 * on each other and sync the parent chain before they use world positions.
 */
#include "platform/ui/RectLayout.h"

#include <unordered_map>

#include "platform/base/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// What SyncOne last wrote, per rect transform (by handle identity; never iterated).
struct SyncTable {
    // Lets SyncOne tell a position it wrote itself from one set by other code.
    std::unordered_map<uint64_t, Vector3> written;
};
uint64_t Key(const RectTransform& rt) {
    // The index fills the upper half and the generation the lower, so a reused index with a new
    // generation does not find the old entry.
    return (static_cast<uint64_t>(rt.HandleIndex()) << 32) | rt.HandleGeneration();
}

}  // namespace

namespace RectLayout {

// Without a rect-transform parent the anchors span nothing, and an element's size is just its
// sizeDelta.
Rect ParentRect(const RectTransform& rt) {
    if (const auto* p = dynamic_cast<const RectTransform*>(rt.parent())) return GetRect(*p);
    return Rect{};
}

// Recurses through ParentRect up to the root. In a parent 200 wide with pivot 0.5 (x from -100 to
// 100), anchors 0 and 1 with sizeDelta -20 give a width of 180, starting at -90 for pivot 0.5.
Rect GetRect(const RectTransform& rt) {
    const Rect p = ParentRect(rt);
    const Vector2 a0{p.x + p.width * rt.anchorMin.x, p.y + p.height * rt.anchorMin.y};
    const Vector2 a1{p.x + p.width * rt.anchorMax.x, p.y + p.height * rt.anchorMax.y};
    const Vector2 s = (a1 - a0) + rt.sizeDelta;
    return Rect{-rt.pivot.x * s.x, -rt.pivot.y * s.y, s.x, s.y};
}

Vector2 LocalPositionFromAnchors(const RectTransform& rt) {
    const Rect p = ParentRect(rt);
    const Vector2 a0{p.x + p.width * rt.anchorMin.x, p.y + p.height * rt.anchorMin.y};
    const Vector2 a1{p.x + p.width * rt.anchorMax.x, p.y + p.height * rt.anchorMax.y};
    return a0 + Vector2::Scale(a1 - a0, rt.pivot) + rt.anchoredPosition;
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, raising the
// offset from 0 to 10 turns size 100 at position 50 into size 90 at 55, so the far edge stays at
// 100.
void SetOffsetMin(RectTransform& rt, Vector2 offsetMin) {
    const Vector2 d = offsetMin - rt.offsetMin();
    rt.sizeDelta -= d;
    rt.anchoredPosition += Vector2::Scale(d, Vector2::one() - rt.pivot);
}

void SetOffsetMax(RectTransform& rt, Vector2 offsetMax) {
    const Vector2 d = offsetMax - rt.offsetMax();
    rt.sizeDelta += d;
    rt.anchoredPosition += Vector2::Scale(d, rt.pivot);
}

void SetSizeWithCurrentAnchors(RectTransform& rt, int axis, float size) {
    const Rect p = ParentRect(rt);
    const float parentSize = axis == 0 ? p.width : p.height;
    // The anchors already supply this much of the size, and sizeDelta holds the rest: parent 400
    // with anchors 0.25 and 0.75 spans 200, so a size of 150 needs -50.
    const float anchorSpan = parentSize * ((axis == 0 ? rt.anchorMax.x - rt.anchorMin.x : rt.anchorMax.y - rt.anchorMin.y));
    if (axis == 0) rt.sizeDelta.x = size - anchorSpan;
    else rt.sizeDelta.y = size - anchorSpan;
}

std::array<Vector3, 4> GetLocalCorners(const RectTransform& rt) {
    const Rect r = GetRect(rt);
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> GetWorldCorners(RectTransform& rt) {
    // Positions up the chain must be current.
    for (Transform* t = &rt; t; t = t->parent())
        if (auto* r = dynamic_cast<RectTransform*>(t)) SyncOne(*r);
    std::array<Vector3, 4> c = GetLocalCorners(rt);
    for (Vector3& v : c) v = rt.TransformPoint(v);
    return c;
}

void SyncOne(RectTransform& rt) {
    auto& table = StaticState<SyncTable>::Get().written;
    Vector3 lp = rt.localPosition();
    auto it = table.find(Key(rt));
    if (it != table.end() && (it->second.x != lp.x || it->second.y != lp.y)) {
        // Moved through the transform since the last sync: the anchored position follows.
        const Vector2 anchorsOnly = LocalPositionFromAnchors(rt) - rt.anchoredPosition;
        rt.anchoredPosition = Vector2{lp.x, lp.y} - anchorsOnly;
    }
    const Vector2 p = LocalPositionFromAnchors(rt);
    lp.x = p.x;
    lp.y = p.y;
    rt.set_localPosition(lp);
    table[Key(rt)] = lp;
}

void SyncLayout(Transform& root) {
    if (auto* r = dynamic_cast<RectTransform*>(&root)) SyncOne(*r);
    for (int i = 0; i < root.childCount(); ++i) SyncLayout(*root.GetChild(i));
}

}  // namespace RectLayout

namespace RectTransformUtility {

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    const Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    const auto corners = RectLayout::GetWorldCorners(rect);
    const float planeZ = corners[0].z;
    if (!cam) {
        worldPoint = {screenPoint.x, screenPoint.y, planeZ};
        return true;
    }
    // The screen ray meets the rect's plane (UI planes face the camera along z here).
    const Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float dz = ray.direction().z;
    if (dz == 0.0f) return false;
    const float t = (planeZ - ray.origin().z) / dz;
    if (t < 0.0f) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    const Vector3 l = rect.InverseTransformPoint(world);
    localPoint = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    const Rect r = RectLayout::GetRect(rect);
    // Edges included, as the engine's containment test.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace RectTransformUtility
}  // namespace platform
