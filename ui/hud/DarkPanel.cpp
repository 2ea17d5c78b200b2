/*
 * Forwards show and hide requests to the top and bottom bars, skipping a bar that is unassigned or
 * not asked for.
 */
#include "ui/hud/DarkPanel.h"

#include "platform/scene/GameObject.h"
#include "ui/elements/BasePanel.h"

namespace game {

void DarkPanel::Show(bool top, bool bottom) {
    // Runs even when both flags are false, and Hide does not switch the object off again.
    gameObject()->SetActive(true);
    if (top && topPanel) topPanel->Show(nullptr);
    if (bottom && bottomPanel) bottomPanel->Show(nullptr);
}

void DarkPanel::Hide(bool top, bool bottom) {
    if (top && topPanel) topPanel->Hide(nullptr);
    if (bottom && bottomPanel) bottomPanel->Hide(nullptr);
}

void DarkPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(textPanel);
    remap.Remap(topPanel);
    remap.Remap(bottomPanel);
}

}  // namespace game
