/*
 * Maps the camera's aspect to a position or size for each listed rectangle. Start applies all
 * records once, and Update repeats this when the camera's aspect differs from the stored one.
 */
#include "merge_ui/tabs/UIRatioAdapter.h"

#include <algorithm>

#include "merge_ui/tutorial/SlotHighlight.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"

namespace game {

float AspectAdaptationData::ValueFor(float aspect) const {
    float t = 0.0f;
    // Equal bounds would divide by zero: such a record keeps its minimum.
    if (MinAspect != MaxAspect) t = std::clamp((aspect - MinAspect) / (MaxAspect - MinAspect), 0.0f, 1.0f);
    // Linear between the bounds: with Min 100, Max 200 and aspects 1.5 to 2.0, an aspect of 1.75
    // gives t = 0.5 and 150, while 2.4 is clamped to 200.
    return Min + t * (Max - Min);
}

void UIAspectAdapter::Start() { Adapt(); }

void UIAspectAdapter::Update() {
    // Exact comparison works here because _actualAspect is a plain copy of the camera's value, not
    // a computed one.
    if (_camera && _camera->aspect() != _actualAspect) Adapt();
}

void UIAspectAdapter::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_camera);
    for (AspectAdaptationData& adaptation : _adaptations) remap.Remap(adaptation.Rect);
}

void UIAspectAdapter::Adapt() {
    if (!_camera) return;
    _actualAspect = _camera->aspect();
    for (const AspectAdaptationData& adaptation : _adaptations) Apply(adaptation, _actualAspect);
    // Passed on after the rectangles are set, and only when the aspect is adapted: a change of
    // orthographic size alone does not trigger it.
    if (SlotHighlight* highlight = SlotHighlight::SharedInstance()) highlight->UpdateCamSize(_camera->orthographicSize);
}

void UIAspectAdapter::Apply(const AspectAdaptationData& adaptation, float aspect) {
    if (!adaptation.Rect) return;
    platform::RectTransform& rect = *adaptation.Rect;
    const float value = adaptation.ValueFor(aspect);
    // A record changes one property, so a rectangle needs one record per axis. The 0 and 1 passed
    // below select the horizontal and vertical axis.
    switch (adaptation.Adaptation) {
        case AspectAdaptation::PositionX: rect.anchoredPosition.x = value; break;
        case AspectAdaptation::PositionY: rect.anchoredPosition.y = value; break;
        case AspectAdaptation::Width: platform::RectLayout::SetSizeWithCurrentAnchors(rect, 0, value); break;
        case AspectAdaptation::Heigth: platform::RectLayout::SetSizeWithCurrentAnchors(rect, 1, value); break;
        default: break;
    }
}

}  // namespace game
