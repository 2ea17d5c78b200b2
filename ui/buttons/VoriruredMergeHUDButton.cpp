/*
 * Sets the button's x when it is enabled, from the neighbour's state, or whenever ReplacePosition
 * is called from outside; the last call wins.
 */
#include "ui/buttons/VoriruredMergeHUDButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/IconNotifier.h"

namespace game {

void VoriruredMergeHUDButton::OnEnableAction() {
    WindowButton::OnEnableAction();
    // activeSelf reads the neighbour's own switch, so a neighbour switched on under an inactive
    // parent still counts as present.
    if (_positionLeftObject) ReplacePosition(_positionLeftObject->activeSelf());
}

void VoriruredMergeHUDButton::ReplacePosition(bool value) {
    _isSecondPosition = value;
    // Without _rect the button's own transform is moved, if it is a RectTransform. The flag above
    // is updated even when nothing can move.
    platform::RectTransform* rect = _rect ? _rect.Get() : dynamic_cast<platform::RectTransform*>(transform());
    if (!rect) return;
    rect->anchoredPosition.x = value ? _secondPosition : _firstPosition;
}

void VoriruredMergeHUDButton::OnClickAction() {
    // Leaves before the base click, so there is no sound and no Clicked either.
    if (SceneNames::IsCoreScene()) return;
    WindowButton::OnClickAction();
}

void VoriruredMergeHUDButton::OnRemap(platform::ObjectRemap& remap) {
    WindowButton::OnRemap(remap);
    remap.Remap(_notifier);
    remap.Remap(_positionLeftObject);
    remap.Remap(_rect);
}

}  // namespace game
