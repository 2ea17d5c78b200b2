/*
 * Puts a check of the window's status in front of the base click and closes the window after it.
 */
#include "ui/buttons/CloseButton.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/BaseWindow.h"

namespace game {

void CloseButton::OnClickAction() {
    // Tested first because the base click already plays the sound and raises Clicked.
    if (!window || window->Status() != ElementStatus::Shown) return;
    BaseButton::OnClickAction();
    window->Close();
}

void CloseButton::OnValidate() {
    BaseButton::OnValidate();
    if (!window) window = GetComponentInParent<BaseWindow>(true);
}

void CloseButton::OnRemap(platform::ObjectRemap& remap) {
    BaseButton::OnRemap(remap);
    remap.Remap(window);
}

}  // namespace game
