/*
 * Keeps the notebook's selected tab, its pages and the HUD's coin tab in step. On awake, the tab
 * button of each live page is wired to select that page, and the page is initialised with this
 * window. Showing refreshes availability, reselects the remembered tab and leaves the HUD move to
 * a routine that runs a frame later, while a tab click moves the HUD at once. _lastOpenedViewIndex
 * carries the selection from one show to the next, and _coinPanelHidden tells the hide step
 * whether to bring the coin tab back.
 */
#include "world_ui/notebook/NotebookWindow.h"

#include <string>

#include "core/Contexts.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

namespace {

// The window may be destroyed, or hidden again, before the frame ends: then the coin tab stays
// where the hiding put it.
platform::Routine UpdateHudNextFrame(platform::Handle<NotebookWindow> window) {
    co_yield nullptr;
    NotebookWindow* notebook = window.Get();
    if (!notebook || !notebook->IsShown()) co_return;
    // The index is read after the wait, so a tab chosen in the meantime is the one the HUD
    // follows.
    notebook->UpdateHud(notebook->LastOpenedViewIndex(), true);
}

}  // namespace

// _coinPanelHidden and _noViewsReported start false in a copy, so it does not restore a coin tab
// it never moved and still logs its own missing pages.
NotebookWindow::NotebookWindow(const NotebookWindow& o)
    : BaseWindow(o), closeButton(o.closeButton), views(o.views), _lastOpenedViewIndex(o._lastOpenedViewIndex) {}

void NotebookWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (closeButton) closeButton->onClick.AddListener(platform::Bind(static_cast<BaseWindow*>(this), &BaseWindow::Close));
    // Called only for the error it logs; the result is not needed.
    if (views.empty()) ClampIndex(0);
    // The listeners hold a handle instead of this, so a click that arrives after the window is
    // gone does nothing.
    platform::Handle<NotebookWindow> self(this);
    for (int32_t i = 0; i < static_cast<int32_t>(views.size()); ++i) {
        NotebookBaseView* view = views[i].Get();
        if (!view) continue;
        if (view->tabButton)
            view->tabButton->onClick.AddListener([self, i] {
                NotebookWindow* notebook = self.Get();
                if (!notebook) return;
                SharedAudioCalls::PlayAudioClip(TAudio::click);
                notebook->SetActiveTab(i);
                notebook->UpdateHud(i, false);
            });
        view->Initialize(*this);
    }
}

int32_t NotebookWindow::ClampIndex(int32_t index) const {
    if (views.empty()) {
        if (!_noViewsReported) platform::Debug::LogError("NotebookWindow " + ID + " has no views");
        _noViewsReported = true;
        return -1;
    }
    // With four pages the last index is 3, so 7 becomes 3 silently, while -2 becomes 0 with a
    // warning.
    const int32_t last = static_cast<int32_t>(views.size()) - 1;
    if (index > last) return last;
    if (index < 0) {
        platform::Debug::LogWarning("NotebookWindow: tab index " + std::to_string(index) + " selects the first tab");
        return 0;
    }
    return index;
}

void NotebookWindow::SetActiveTab(int32_t index) {
    index = ClampIndex(index);
    if (index < 0) return;
    _lastOpenedViewIndex = index;
    // The current page is deselected too, so choosing the same tab again still runs DisableTab,
    // EnableTab and UpdateData on it.
    for (const platform::Handle<NotebookBaseView>& view : views) view->DisableTab();
    views[index]->EnableTab();
    views[index]->UpdateData();
}

platform::Handle<NotebookBaseView> NotebookWindow::GetView(int32_t index) const {
    index = ClampIndex(index);
    if (index < 0) return {};
    return views[index];
}

void NotebookWindow::UpdateHud(int32_t index, bool fromStart) {
    _coinPanelHidden = index == JournalTab;
    platform::Handle<HUD> hud = _contexts ? HUD::From(_contexts.get()) : HUD::Instance();
    if (!hud || !hud->TopPanel) return;
    // Index 3 plays ToNotebookLeft when the window has just opened and ToNotebookUp after a tab
    // click; the other indices play Hide.
    const char* animation = index == JournalTab ? (fromStart ? "ToNotebookLeft" : "ToNotebookUp") : "Hide";
    hud->TopPanel->ResourceTabPlay(ResourceType::Coin, animation);
}

void NotebookWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    for (const platform::Handle<NotebookBaseView>& view : views) view->UpdateAvailability();
    SetActiveTab(_lastOpenedViewIndex);
    if (CoroutineHelper* host = CoroutineHelper::Instance())
        host->StartCoroutine(UpdateHudNextFrame(platform::Handle<NotebookWindow>(this)));
}

void NotebookWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    if (!_coinPanelHidden) return;
    platform::Handle<HUD> hud = _contexts ? HUD::From(_contexts.get()) : HUD::Instance();
    if (hud && hud->TopPanel) hud->TopPanel->ResourceTabPlay(ResourceType::Coin, "Show");
}

// Pages are cleaned up here and not in OnHideAction, so they keep their content until hiding has
// finished.
void NotebookWindow::HidingComplete() {
    BaseWindow::HidingComplete();
    for (const platform::Handle<NotebookBaseView>& view : views)
        if (NotebookBaseView* page = view.Get()) page->CleanUp();
}

void NotebookWindow::Destroy() {
    for (const platform::Handle<NotebookBaseView>& view : views)
        if (NotebookBaseView* page = view.Get())
            if (page->tabButton) page->tabButton->onClick.RemoveAllListeners();
}

void NotebookWindow::OnDestroyAction() {
    BaseWindow::OnDestroyAction();
    Destroy();
}

void NotebookWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(closeButton);
    for (platform::Handle<NotebookBaseView>& view : views) remap.Remap(view);
}

}  // namespace game
