/*
 * Turns world positions into canvas units for reward fly-ins and puts the result on a rectangle. A
 * point goes through the common canvas's camera to the screen, then is divided by a scale factor.
 * A bare position uses the common canvas's factor; a transform uses that of the outermost canvas
 * above it.
 */
#include "core/data/ResourceCollectTarget.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {

// Null without shared contexts or a common canvas; world x and y then serve as the screen point.
platform::Canvas* CommonCanvas() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    GameUIContext& ui = *contexts->gameUI();
    return ui.hasCommonCanvas() ? ui.commonCanvas()->value.Get() : nullptr;
}

// The camera a canvas's points are seen through; none for an overlay canvas, whose world units
// already are screen pixels.
const platform::Camera* CameraOf(const platform::Canvas* canvas) {
    if (!canvas || canvas->renderMode == platform::RenderMode::ScreenSpaceOverlay) return nullptr;
    // May be null when the canvas has no camera yet; ScreenPoint then treats it like an overlay.
    return canvas->worldCamera.Get();
}

platform::Vector3 ScreenPoint(const platform::Camera* camera, platform::Vector3 world) {
    if (camera) return camera->WorldToScreenPoint(world);
    return {world.x, world.y, 0.0f};
}

// The outermost canvas above (or on) the transform: only a root canvas carries the scaler's
// factor, nested ones keep their own default.
platform::Canvas* ScalingCanvasAbove(platform::Transform& transform) {
    platform::Canvas* found = transform.GetComponentInParent<platform::Canvas>().Get();
    while (found) {
        // The search goes on from the parent, as starting at the canvas itself would find it again
        // and never end.
        platform::Transform* parent = found->transform()->parent();
        platform::Canvas* above = parent ? parent->GetComponentInParent<platform::Canvas>().Get() : nullptr;
        if (!above) break;
        found = above;
    }
    return found;
}

}  // namespace

platform::Canvas* ResourceCollectTarget::Canvas() const {
    platform::Canvas* canvas = CommonCanvas();
    // This changes the shared canvas, so later calls that read it through CommonCanvas see the
    // camera too.
    if (canvas && !canvas->worldCamera) canvas->worldCamera = platform::Camera::main();
    return canvas;
}

platform::Vector3 ResourceCollectTarget::GetScreenPositionFromWorld(platform::Vector3 worldPos) const {
    platform::Canvas* canvas = Canvas();
    const platform::Vector3 screen = ScreenPoint(CameraOf(canvas), worldPos);
    // A zero factor counts as 1 to keep the division valid. With factor 2 the screen point (300,
    // 500) becomes (150, 250).
    const float scale = canvas && canvas->scaleFactor != 0.0f ? canvas->scaleFactor : 1.0f;
    return {screen.x / scale, screen.y / scale, 0.0f};
}

ResourceCollectTarget ResourceCollectTarget::FromWorldPosition(platform::Vector3 position) {
    ResourceCollectTarget target{platform::Vector3::zero(), DefaultSize()};
    target.SetPositionFromWorld(position);
    return target;
}

namespace ResourceCollectTargetExtensions {

ResourceCollectTarget GetResourceCollectTargetData(platform::Transform& transform) {
    ResourceCollectTarget data{platform::Vector3::zero(), platform::Vector3::zero()};
    if (auto* rect = dynamic_cast<platform::RectTransform*>(&transform)) {
        const platform::Rect r = platform::RectLayout::GetRect(*rect);
        data.SizeDelta = {r.width, r.height, 0.0f};
    }
    // CommonCanvas is read directly, so unlike Canvas() this does not fill in a missing camera.
    const platform::Vector3 screen = ScreenPoint(CameraOf(CommonCanvas()), transform.position());
    if (platform::Canvas* canvas = ScalingCanvasAbove(transform)) {
        const float scale = canvas->scaleFactor != 0.0f ? canvas->scaleFactor : 1.0f;
        data.Position = {screen.x / scale, screen.y / scale, 0.0f};
    } else {
        // Here z is kept too: it is whatever the camera gave, or 0 without one.
        data.Position = screen;
    }
    return data;
}

void ApplyTargetResourceCollectData(platform::RectTransform& rect, const ResourceCollectTarget& target) {
    // Only size and anchored position are set; anchors, pivot and scale stay as the rectangle has
    // them.
    rect.sizeDelta = {target.SizeDelta.x, target.SizeDelta.y};
    rect.anchoredPosition = {target.Position.x, target.Position.y};
}

}  // namespace ResourceCollectTargetExtensions

}  // namespace game
