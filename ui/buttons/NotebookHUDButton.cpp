/*
 * Asks the linked photo-feed button to take its second position each time this button is enabled;
 * without a link it does nothing extra.
 */
#include "ui/buttons/NotebookHUDButton.h"

#include "ui/buttons/VoriruredMergeHUDButton.h"

namespace game {

void NotebookHUDButton::OnRemap(platform::ObjectRemap& remap) {
    WindowButton::OnRemap(remap);
    remap.Remap(voriruredHUDButton);
}

void NotebookHUDButton::OnEnableAction() {
    WindowButton::OnEnableAction();
    if (voriruredHUDButton) voriruredHUDButton->ReplacePosition(true);
}

}  // namespace game
