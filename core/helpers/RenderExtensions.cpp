/*
 * Relates cameras to the screen. One function derives the world box an orthographic camera covers;
 * the others project a rectangle's world corners to screen points and judge visibility by how many
 * land on the screen.
 */
#include "core/helpers/RenderExtensions.h"

#include "platform/render/Camera.h"
#include "platform/device/Application.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"

namespace game {

platform::Bounds CameraExtensions::GetOrthographicBounds(const platform::Camera& camera) {
    // The casts come before the division: as integers, 1920 / 1080 would give 1 instead of about
    // 1.78.
    const float aspect = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    // The orthographic size is half the visible height: a size of 5 gives 10 high and, at 16:9,
    // about 17.8 wide.
    const float height = camera.orthographicSize * 2.0f;
    const platform::Vector3 position = camera.transform()->position();
    return platform::Bounds({position.x, position.y, 0.0f}, {height * aspect, height, 0.0f});
}

int32_t RendererExtensions::CountCornersVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera) {
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    int32_t visible = 0;
    for (const platform::Vector3& corner : platform::RectLayout::GetWorldCorners(rectTransform)) {
        const platform::Vector3 p = camera.WorldToScreenPoint(corner);
        if (p.x >= 0.0f && p.x < width && p.y >= 0.0f && p.y < height) ++visible;
    }
    return visible;
}

bool RendererExtensions::IsFullyVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera) {
    // A rectangle has four corners, so 4 means that none is off the screen.
    return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool RendererExtensions::IsVisibleFrom(platform::RectTransform& rectTransform, const platform::Camera& camera) {
    return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

}  // namespace game
