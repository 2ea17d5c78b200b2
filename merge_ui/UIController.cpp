/*
 * Switches the merge scene's gameplay UI and gold panel in answer to board events, and offers one
 * shared instance for other code to call. Awake registers the controller and subscribes it,
 * OnDestroy undoes both, and the handlers in between only call the show, hide and fade methods
 * below.
 */
#include "merge_ui/UIController.h"

#include <string>

#include "board/engine/Project.h"
#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "merge/orders/IOrdersPanel.h"
#include "merge/orders/OrdersAssistant.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {

namespace {
struct Shared {
    UIController* instance = nullptr;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }
}  // namespace

UIController* UIController::Instance() { return State().instance; }
void UIController::set_Instance(UIController* value) { State().instance = value; }

void UIController::Awake() {
    set_Instance(this);
    Project::OnLevelStart() += platform::Bind(this, &UIController::LevelStartHandler);
    Project::FieldCreated() += platform::Bind(this, &UIController::FieldCreatedHandler);
    Project::OnLevelFailed() += platform::Bind(this, &UIController::LevelFailedHandler);
    Project::OnLevelWin() += platform::Bind(this, &UIController::LevelWinHandler);
}

void UIController::OnDestroy() {
    Project::OnLevelStart() -= platform::Bind(this, &UIController::LevelStartHandler);
    Project::FieldCreated() -= platform::Bind(this, &UIController::FieldCreatedHandler);
    Project::OnLevelFailed() -= platform::Bind(this, &UIController::LevelFailedHandler);
    Project::OnLevelWin() -= platform::Bind(this, &UIController::LevelWinHandler);
    // A newer controller may have registered itself already; its entry must survive the end of
    // this one.
    if (Instance() == this) set_Instance(nullptr);
}

orders::IOrdersPanel* UIController::OrdersPanel() const {
    auto& locator = orders::OrdersAssistant::PanelLocator();
    // An unset locator counts as a scene without a panel.
    return locator ? locator() : nullptr;
}

void UIController::ShowTopPanel() {
    // Written before the fade call, which returns early for a panel that is already opaque; the
    // coin count is refreshed in that case too.
    if (_goldCount) _goldCount->set_text(std::to_string(ContextsResources::Coins()));
    GoldPanelFading(true, false);
}

void UIController::HideTopPanel() { GoldPanelFading(false, false); }

void UIController::GoldPanelFading(bool state, bool instant) {
    platform::CanvasGroup* panel = _goldPanel.Get();
    if (!panel) return;
    const float target = state ? 1.0f : 0.0f;
    // An exact comparison: a panel caught in mid-fade differs from both ends and gets a new fade.
    if (panel->alpha == target) return;
    const float duration = instant ? 0.0f : GoldFadeSeconds;
    // Activated before the fade, since an inactive object would stay invisible while its alpha
    // rises.
    if (state) panel->gameObject()->SetActive(true);
    if (instant) {
        // No tween for an instant change: the panel is there at once.
        panel->alpha = target;
        if (!state) panel->gameObject()->SetActive(false);
        return;
    }
    platform::Ref<platform::Tween> fade = platform::DOFade(*panel, target, duration);
    if (!state && fade) {
        // The callback holds the panel's handle and not the controller, so it can run after the
        // controller is gone.
        fade->OnComplete([group = _goldPanel] {
            if (group) group->gameObject()->SetActive(false);
        });
    }
}

void UIController::HideUI() {
    if (gameplayUI) gameplayUI->SetActive(false);
}

void UIController::ShowGameplayUI() {
    if (gameplayUI) gameplayUI->SetActive(true);
    // Instant, so the gold panel does not linger over a field that has just been created.
    GoldPanelFading(false, true);
}

bool UIController::ProcessBackButtonPress() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The presence of the controller is tested before it is fetched.
    IWindowsController* windows =
        contexts && contexts->gameUI()->hasWindowsController() ? ContextsFlags::Windows(*contexts) : nullptr;
    IWindow* top = windows ? windows->GetTopWindow() : nullptr;
    if (!top) return false;
    top->Close();
    return true;
}

}  // namespace game
