/*
 * Keeps a renderer's sorting layer name and id in step, hands out its material and works out the
 * world bounds that isVisible tests against the cameras. Sprites replace the general bounds with
 * their own, and line renderers add checked access to their points.
 */
#include "platform/render/Renderer.h"

#include "platform/base/Exception.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"

namespace platform {

void Renderer::set_sortingLayerName(std::string name) {
    // The id must be looked up first, because the next line moves the name away.
    sortingLayerID_ = SortingLayer::NameToID(name);
    sortingLayerName_ = std::move(name);
}

void Renderer::set_sortingLayerID(int32_t id) {
    sortingLayerID_ = id;
    sortingLayerName_ = SortingLayer::IDToName(id);
}

Ref<Material> Renderer::material() {
    if (!ownMaterial_) {
        // The copy takes the shared material's place, so sharedMaterial() returns it too from then
        // on. Without a shared material a default one is made.
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        // The suffix is added once: "Rock" becomes "Rock (Instance)", and a copy of that keeps its
        // name.
        if (sharedMaterial_->name.find(" (Instance)") == std::string::npos) sharedMaterial_->name += " (Instance)";
        ownMaterial_ = true;
    }
    return sharedMaterial_;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    // With position (5, 0, 0), scale 2 and local centre (0, 1, 0), the world centre is (5, 2, 0)
    // and the size doubles.
    return Bounds(t->position() + Vector3::Scale(localBounds.center(), s), Vector3::Scale(localBounds.size(), s));
}

bool Renderer::isVisible() const {
    if (!enabled_ || !gameObject()->activeInHierarchy()) return false;
    return Camera::AnySees(bounds());
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    Bounds local = sprite ? sprite->bounds() : Bounds();
    // Sliced and tiled sprites are stretched to the renderer's size, so the sprite's own size does
    // not apply.
    if (sprite && drawMode != SpriteDrawMode::Simple) local = Bounds(local.center(), Vector3{size.x, size.y, 0.0f});
    Vector3 c = local.center();
    // A flip mirrors about the pivot, so an off-centre box moves across: centre x 0.5 becomes
    // -0.5.
    if (flipX) c.x = -c.x;
    if (flipY) c.y = -c.y;
    Vector3 s = t->lossyScale();
    // A mirrored scale of -2 must still give a positive size. Its sign reaches the centre through
    // TransformPoint.
    s = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    return Bounds(t->TransformPoint(c), Vector3::Scale(local.size(), s));
}

void LineRenderer::SetPosition(int32_t index, Vector3 p) {
    // Checked before the cast, which would turn a negative index into a huge one.
    // set_positionCount or SetPositions must make room first.
    if (index < 0 || index >= positionCount()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return positions[static_cast<size_t>(index)];
}

}  // namespace platform
