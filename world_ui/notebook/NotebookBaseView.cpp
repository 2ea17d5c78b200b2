/*
 * Selects and deselects a notebook page and keeps its content root in step. EnableTab and
 * DisableTab go on only when the inherited Enable or Disable returns true, so a repeated call does
 * not touch the root or the drawing order.
 */
#include "world_ui/notebook/NotebookBaseView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
#include "world_ui/notebook/NotebookWindow.h"

namespace game {

void NotebookBaseView::Initialize(NotebookWindow& owner) { window = platform::Handle<NotebookWindow>(&owner); }

void NotebookBaseView::UpdateAvailability() {
    if (tabButton) tabButton->gameObject()->SetActive(true);
}

void NotebookBaseView::EnableTab() {
    if (!Enable()) return;
    if (root) root->SetActive(true);
    transform()->SetAsLastSibling();
}

void NotebookBaseView::DisableTab() {
    if (!Disable()) return;
    if (root) root->SetActive(false);
}

void NotebookBaseView::OnRemap(platform::ObjectRemap& remap) {
    SelectableTabView::OnRemap(remap);
    remap.Remap(root);
    remap.Remap(window);
}

}  // namespace game
