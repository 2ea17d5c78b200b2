/*
 * Reacts to a click on the merge button by closing its window and starting the core game, provided
 * nothing else holds the screen.
 */
#include "merge_ui/tabs/MergeButton.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/ui/Graphics.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

// With no controller set, no window counts as open. A controller of another type can be asked for
// its top window only.
bool AnyWindowOpen(Contexts& contexts) {
    if (!contexts.gameUI()->hasWindowsController()) return false;
    IWindowsController* windows = ContextsFlags::Windows(contexts);
    // Only the full window manager knows about windows still being made.
    if (auto* controller = dynamic_cast<WindowsController*>(windows)) return controller->HasActiveOrInProcessWindow();
    return windows && windows->GetTopWindow();
}

}  // namespace

void MergeButton::OnEnableAction() {
    BaseButton::OnEnableAction();
    if (textElement) textElement->set_text(Label);
}

void MergeButton::OnClickAction() {
    BaseButton::OnClickAction();
    if (window) window->Close();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The null test comes first because the later tests dereference contexts; any one of the three
    // leaves the player where they are, with the button's window already closed.
    if (!contexts || AnyWindowOpen(*contexts) || contexts->metaData()->IsImportantAction()) return;
    ContextsFlags::StartCoreGame(*contexts);
}

void MergeButton::OnRemap(platform::ObjectRemap& remap) {
    BaseButton::OnRemap(remap);
    remap.Remap(textElement);
    remap.Remap(window);
}

}  // namespace game
