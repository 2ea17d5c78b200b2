#include "ui/hud/TopPanelCommon.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"

namespace game {

TopPanelCommon::TopPanelCommon(const TopPanelCommon& o) : HUDPanel(o), settings(o.settings) {}

platform::RectTransform* TopPanelCommon::Rect() {
    if (!_rect) _rect = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(transform()));
    return _rect.Get();
}

void TopPanelCommon::SetActiveSettings(bool isActive) {
    if (settings) settings->SetActive(isActive);
}

void TopPanelCommon::SetMode(HUDMode mode) {
    SetActiveSettings(true);
    const auto setLeft = [this](float left) {
        platform::RectTransform* rect = Rect();
        if (!rect) return;
        platform::RectLayout::SetOffsetMin(*rect, {left, rect->offsetMin().y});
    };
    switch (mode) {
        case HUDMode::None:
            break;
        case HUDMode::Meta:
            setLeft(100.0f);
            break;
        case HUDMode::Core:
            setLeft(350.0f);
            SetActiveSettings(false);
            break;
        case HUDMode::Shop:
            SetActiveSettings(false);
            break;
    }
}

void TopPanelCommon::OnRemap(platform::ObjectRemap& remap) {
    HUDPanel::OnRemap(remap);
    remap.Remap(settings);
    // The copy finds its own rectangle.
    _rect = nullptr;
}

}  // namespace game
