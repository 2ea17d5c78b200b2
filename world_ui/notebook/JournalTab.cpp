/*
 * Switches a sub-tab's selected state and its content object together, then calls UpdateData on
 * deselection as well as on selection.
 */
#include "world_ui/notebook/JournalTab.h"

#include "platform/scene/GameObject.h"

namespace game {

void JournalTab::SetState(bool value) {
    if (value)
        Enable();
    else
        Disable();
    if (Tab) Tab->SetActive(value);
    UpdateData();
}

void JournalTab::OnRemap(platform::ObjectRemap& remap) {
    SelectableTabView::OnRemap(remap);
    remap.Remap(Tab);
}

}  // namespace game
