/*
 * Binds the confirm button to Close on awake and unbinds it on close or destruction.
 */
#include "world_ui/tasks/UpdateConfirmWindow.h"

#include "platform/ui/Widgets.h"

namespace game {

void UpdateConfirmWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (confirmButton) confirmButton->onClick.AddListener(platform::Bind(this, &UpdateConfirmWindow::Close));
}

void UpdateConfirmWindow::Close() {
    BaseWindow::Close();
    if (confirmButton) confirmButton->onClick.RemoveListener(platform::Bind(this, &UpdateConfirmWindow::Close));
}

void UpdateConfirmWindow::OnDestroyAction() {
    // A window can be destroyed without having been closed, so the listener is removed here as
    // well; after a Close there is none left to remove.
    if (confirmButton) confirmButton->onClick.RemoveListener(platform::Bind(this, &UpdateConfirmWindow::Close));
    BaseWindow::OnDestroyAction();
}

void UpdateConfirmWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(confirmButton);
}

}  // namespace game
