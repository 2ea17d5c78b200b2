/*
 * Lets a dragged pointer rub a mask over a cover image and completes the game when enough marker
 * points have been passed. Enabling builds the mask, hands it to the cover's material and records
 * the cover and the markers in screen coordinates. Each update with a moved, held pointer then
 * stamps the brush and tests the markers against the same pointer position. The win is judged from
 * the markers alone, never from the mask's pixels.
 */
#include "world/objects/MGScratch.h"

#include "core/Contexts.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/math/Numerics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "world/objects/ScratchMask.h"

namespace game {

namespace {

constexpr const char* MaskProperty = "_MaskTex";
constexpr const char* StartSkip = "skip";

platform::Vector2 ScreenPoint(platform::Vector3 world) {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    return platform::RectTransformUtility::WorldToScreenPoint(camera ? camera.Get() : nullptr, world);
}

}  // namespace

float MGScratch::Brush::GetRadius() const {
    const int32_t width = texture ? texture->width() : 0;
    // With a texture 100 pixels wide and a horizontal scale of 0.5 the radius is 25. Without a
    // texture it is 0.
    return scaleCoeff.x * static_cast<float>(width) * 0.5f;
}

float MGScratch::Brush::FillSize() const { return fillSize > 0.0f ? fillSize : 2.0f * GetRadius(); }

void MGScratch::Brush::SetRect(platform::Rect value) {
    rect = value;
    // The scale is screen size over reference size, per axis: a screen 1080 wide against a
    // reference of 2160 gives 0.5. It is taken here once, so it holds until the next call.
    scaleCoeff = {static_cast<float>(platform::Screen::width()) / referenceResolution.x,
                  static_cast<float>(platform::Screen::height()) / referenceResolution.y};
}

void MGScratch::Brush::DrawTexture(ScratchMask& rt, float x, float y) const {
    const float width = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->height()) : 0.0f;
    platform::RenderTexture::set_active(rt.Texture());
    // Screen y grows upward, the pixel matrix downward: the stamp is mirrored into the cover.
    const ScratchMask::PixelMatrix matrix{rect.xMin(), rect.xMax(), rect.yMax(), rect.yMin()};
    // The pointer's height above the lower edge becomes a distance from the upper one. For a cover
    // from y 100 to 500 and a pointer at 150, the centre is 500 - (150 - 100) = 450; half the
    // scaled height is then taken off to get the stamp's edge.
    const platform::Rect stamp(x - scaleCoeff.x * width * 0.5f,
                               rect.yMax() - (y - rect.yMin()) - scaleCoeff.y * height * 0.5f,
                               scaleCoeff.x * width, scaleCoeff.y * height);
    rt.DrawTexture(matrix, stamp, texture);
    // Unsets the target so that later drawing does not land in the mask.
    platform::RenderTexture::set_active(nullptr);
}

void MGScratch::OnEnable() {
    ZoomObject::OnEnable();
    _startPlay = false;
    renderTexture = nullptr;
    if (shadow) {
        platform::RectTransform* shadowRect = shadow->rectTransform();
        const platform::Rect size = platform::RectLayout::GetRect(*shadowRect);
        renderTexture = std::make_shared<ScratchMask>(platform::TruncToInt32(size.width),
                                                      platform::TruncToInt32(size.height), 32);
        if (!shadow->material) shadow->material = std::make_shared<platform::Material>("UI/ScratchMask");
        shadow->material->SetTexture(MaskProperty, renderTexture->Texture());
        // Starts from a uniform mask, so no strokes from an earlier opening remain.
        renderTexture->Clear(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));

        const auto corners = platform::RectLayout::GetWorldCorners(*shadowRect);
        const platform::Vector2 bottomLeft = ScreenPoint(corners[0]);
        const platform::Vector2 topRight = ScreenPoint(corners[2]);
        brush.SetRect(platform::Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y));
    }
    // The list is rebuilt on every enable, so progress begins anew each time. Positions are
    // recorded once here; a marker or cover that moves later is still tested at its old place.
    winPoints.clear();
    for (const platform::Handle<platform::RectTransform>& point : points) {
        if (!point) continue;
        // Corner 0 is the bottom-left one, so that corner stands for the whole marker.
        winPoints.emplace_back(ScreenPoint(platform::RectLayout::GetWorldCorners(*point)[0]), point);
    }
}

void MGScratch::OnDisable() {
    if (renderTexture) renderTexture->Release();
    ZoomObject::OnDisable();
}

void MGScratch::Update() {
    if (IsCompleted() || !platform::Input::GetMouseButton(0)) return;
    const platform::Vector3 pointer = platform::Input::mousePosition();
    // A pointer held still adds no stamp and cannot uncover anything new, so the frame ends here.
    if (pointer.x == lastMousePosition.x && pointer.y == lastMousePosition.y) return;
    if (!_startPlay) {
        // Set before the entity is made, so the tutorial skip is sent at most once per enable, on
        // the first stroke.
        _startPlay = true;
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            contexts->metaData()->CreateEntity()->AddTutorialSkip(StartSkip);
    }
    if (renderTexture) brush.DrawTexture(*renderTexture, pointer.x, pointer.y);
    CheckForWin();
    lastMousePosition = {pointer.x, pointer.y};
}

void MGScratch::CheckForWin() {
    const float radius = brush.FillSize() * 0.5f;
    const platform::Vector3 pointer3 = platform::Input::mousePosition();
    const platform::Vector2 pointer{pointer3.x, pointer3.y};
    // Half the fill size is the reach: the default 152 removes markers up to 76 pixels away, the
    // limit included. A removed marker stays removed.
    std::erase_if(winPoints, [&](const auto& pair) { return platform::Vector2::Distance(pair.first, pointer) <= radius; });
    // Without markers the share is undefined: such a game completes only by Skip.
    if (points.empty()) return;
    // With 8 markers, 6 uncovered give 0.75 and win, while 5 give 0.625 and do not. The cast comes
    // before the division to keep the fraction.
    const float uncovered = static_cast<float>(points.size() - winPoints.size()) / static_cast<float>(points.size());
    if (uncovered >= WinPointCountPercent) OnAction(true);
}

void MGScratch::Skip() { OnAction(true); }

void MGScratch::OnRemap(platform::ObjectRemap& remap) {
    ZoomObject::OnRemap(remap);
    remap.Remap(shadow);
    for (auto& point : points) remap.Remap(point);
}

}  // namespace game
