#pragma once
// One page of the notebook: a selectable tab whose content root shows only while it is selected.
// The window hands itself to each page once, when it wakes.

#include "platform/scene/Handle.h"
#include "world_ui/notebook/SelectableTabView.h"

namespace platform {
class GameObject;
}

namespace game {

class NotebookWindow;

class NotebookBaseView : public SelectableTabView {
public:
    NotebookBaseView() = default;
    NotebookBaseView(const NotebookBaseView& o) = default;

    platform::Handle<platform::GameObject> root;
    platform::Handle<NotebookWindow> window;

    virtual void Initialize(NotebookWindow& owner);
    // Refreshes the page each time its tab is selected.
    virtual void UpdateData() {}
    // Each showing of the window asks whether the tab's button shows.
    virtual void UpdateAvailability();
    // When the window has finished hiding.
    virtual void CleanUp() {}

    // Selects the page and draws it above the others; nothing when already selected.
    void EnableTab();
    void DisableTab();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
