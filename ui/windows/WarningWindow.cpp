/*
 * Puts the opener's text into a label that may be absent, and remaps the label's handle together
 * with those of the base window.
 */
#include "ui/windows/WarningWindow.h"

#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"

namespace game {

void WarningWindow::SetText(const std::string& text) {
    if (!_warningText) {
        platform::Debug::LogWarning("The warning window " + ID + " has no label to show its text in");
        return;
    }
    _warningText->SetText(text);
}

void WarningWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_warningText);
}

}  // namespace game
