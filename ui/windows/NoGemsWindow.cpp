/*
 * Shows the shortfall in gems and leads the player to the gem shop. Init fills in the label, the
 * first enable that finds the button wires it, and a click closes this window before OpenShop
 * clears the rest.
 */
#include "ui/windows/NoGemsWindow.h"

#include <string>

#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void NoGemsWindow::Init(int32_t price) {
    if (!count) {
        platform::Debug::LogWarning("The no-gems window " + ID + " has no label for the missing gems");
        return;
    }
    // A price of 50 with 20 gems in hand shows 30; the price is widened to 64 bits before the
    // subtraction.
    count->SetText(std::to_string(static_cast<int64_t>(price) - ContextsResources::Gems()));
}

void NoGemsWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // Enabling can happen many times, and the flag keeps one click from being handled more than
    // once. It is set only after the button is found, so a later enable tries again.
    if (_listening) return;
    if (!toShopButton) {
        platform::Debug::LogWarning("The no-gems window " + ID + " has no shop button");
        return;
    }
    _listening = true;
    toShopButton->onClick.AddListener(platform::Bind(this, &NoGemsWindow::ButtonClickHandler));
}

void NoGemsWindow::OnDestroyAction() {
    if (_listening && toShopButton)
        toShopButton->onClick.RemoveListener(platform::Bind(this, &NoGemsWindow::ButtonClickHandler));
    BaseWindow::OnDestroyAction();
}

void NoGemsWindow::ButtonClickHandler() {
    Close();
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    OpenShop();
}

void NoGemsWindow::OpenShop() {
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    GameUIContext* gameUI = contexts ? contexts->gameUI() : nullptr;
    // Hiding comes before the shop is opened, since the other order would hide the shop too.
    // Without a controller the shop is still opened.
    if (gameUI && gameUI->hasWindowsController() && gameUI->windowsController()->value)
        gameUI->windowsController()->value->HideAllWindows();
    ShopWindowController::OpenShopBlock(ShopBlockType::Gem, nullptr, WindowSource::Default);
}

void NoGemsWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(count);
    remap.Remap(toShopButton);
}

}  // namespace game
