/*
 * Switches a tab between its selected and deselected look, with _isActive guarding against
 * repeated calls. Enable saves the title's place before moving it, and Disable puts it back from
 * _lastPosition.
 */
#include "world_ui/notebook/SelectableTabView.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

bool SelectableTabView::Enable() {
    // A second Enable must stop here: it would save newPos as the old place, and Disable could no
    // longer return the title.
    if (_isActive) return false;
    _isActive = true;
    SetVisual(enabledSprite, enabledFontPreset);
    if (isNeedMove && title) {
        if (platform::RectTransform* rect = title->rectTransform()) {
            // Saved on each selection: a title at (0, 0) with newPos (0, 10) moves to (0, 10) and
            // later returns to (0, 0).
            _lastPosition = rect->anchoredPosition;
            rect->anchoredPosition = platform::Vector2{newPos.x, newPos.y};
        }
    }
    return true;
}

bool SelectableTabView::Disable() {
    if (!_isActive) return false;
    _isActive = false;
    SetVisual(disabledSprite, disabledFontPreset);
    if (isNeedMove && title) {
        if (platform::RectTransform* rect = title->rectTransform()) rect->anchoredPosition = _lastPosition;
    }
    return true;
}

void SelectableTabView::SetVisual(const platform::Ref<platform::Sprite>& sprite,
                                  const platform::Ref<platform::Material>& fontMaterial) {
    if (buttonImage) buttonImage->sprite = sprite;
    if (title) title->fontSharedMaterial = fontMaterial;
}

void SelectableTabView::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(tabButton);
    remap.Remap(buttonImage);
    remap.Remap(title);
}

}  // namespace game
