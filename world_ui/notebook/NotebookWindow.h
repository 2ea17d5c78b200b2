#pragma once
// The notebook: one window with a fixed row of tab buttons, each bound to one page. It remembers
// the selected tab while the instance lives and moves the HUD's coin tab out of the way of the
// journal page.

#include <cstdint>
#include <vector>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
}

namespace game {

class NotebookBaseView;

class NotebookWindow : public BaseWindow {
public:
    // The pages whose index the code relies on; the others follow the template's order.
    static constexpr int32_t QuestsTab = 0;
    static constexpr int32_t JournalTab = 3;

    NotebookWindow() = default;
    NotebookWindow(const NotebookWindow& o);

    platform::Handle<platform::Button> closeButton;
    // In tab order.
    std::vector<platform::Handle<NotebookBaseView>> views;

    // Deselects every page, then selects and refreshes the one at index (the last one past the
    // end, the first one below zero).
    void SetActiveTab(int32_t index);
    // The page at index, clamped as SetActiveTab does; none without pages.
    platform::Handle<NotebookBaseView> GetView(int32_t index) const;
    // Moves the HUD's coin tab for the page at index; fromStart when the window has just opened.
    void UpdateHud(int32_t index, bool fromStart);
    // Drops every listener of the tab buttons.
    void Destroy();

    int32_t LastOpenedViewIndex() const noexcept { return _lastOpenedViewIndex; }

    void HidingComplete() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnHideAction() override;
    void OnDestroyAction() override;

private:
    // Index clamped into the pages, or -1 without pages (logged once per instance).
    int32_t ClampIndex(int32_t index) const;

    int32_t _lastOpenedViewIndex = 0;
    bool _coinPanelHidden = false;
    mutable bool _noViewsReported = false;
};

}  // namespace game
