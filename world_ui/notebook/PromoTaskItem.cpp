/*
 * Leads from the promotion card to the notebook's journal page. Enabling the card sets the warning
 * from the shared journal. Pressing the button finds the notebook instance through the windows
 * controller, selects its journal page and then that page's promotion sub-tab; if a step of the
 * lookup fails, the press does nothing.
 */
#include "world_ui/notebook/PromoTaskItem.h"

#include "activities/journal/Journal.h"
#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/ui/UIServices.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/RatingsView.h"

namespace game {

void PromoTaskItem::Awake() {
    if (_buttonGo) _buttonGo->onClick.AddListener(platform::Bind(this, &PromoTaskItem::GoButtonClickedHandler));
}

void PromoTaskItem::OnEnable() {
    const Journal* journal = Journal::SharedInstance();
    // Without a journal the warning is hidden. The state is worked out on enabling and not watched
    // afterwards.
    if (_alertBack) _alertBack->gameObject()->SetActive(journal && journal->NeedWarnAboutRatingRegress());
}

void PromoTaskItem::OnDestroy() {
    // The binding must name the same object and method as in Awake to match the listener added
    // there.
    if (_buttonGo) _buttonGo->onClick.RemoveListener(platform::Bind(this, &PromoTaskItem::GoButtonClickedHandler));
}

void PromoTaskItem::GoButtonClickedHandler() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    auto* controller = dynamic_cast<WindowsController*>(ContextsFlags::Windows(*contexts));
    platform::Handle<BaseWindow> instance;
    if (!controller || !controller->GetWindowInstance(WindowType::NotebookWindow, instance)) return;
    auto* notebook = dynamic_cast<NotebookWindow*>(instance.Get());
    if (!notebook) return;
    // Selected as code, not by the tab button, so the HUD's coin tab stays where it is.
    notebook->SetActiveTab(NotebookWindow::JournalTab);
    // GetView clamps, so with two pages index 3 yields page 1; the cast limits the sub-tab change
    // to a RatingsView.
    if (auto* journal = dynamic_cast<RatingsView*>(notebook->GetView(NotebookWindow::JournalTab).Get()))
        journal->SetActiveTab(RatingsView::PromoTab);
}

void PromoTaskItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_buttonGo);
    remap.Remap(_alertBack);
}

}  // namespace game
