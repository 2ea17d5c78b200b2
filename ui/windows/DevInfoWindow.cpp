/*
 * Fills a window with the application version and the player's network and Facebook ids each time
 * it is shown. The two id lines are independent: each is hidden when its service is absent or not
 * signed in, and shown again on a later opening once it is.
 */
#include "ui/windows/DevInfoWindow.h"

#include <string>

#include "core/Contexts.h"
#include "platform/device/Application.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "services/network/Authorization.h"
#include "services/social/FacebookManager.h"

namespace game {

namespace {

// Does nothing when the label is missing, so callers need no check.
void SetText(const platform::Handle<platform::TextLabel>& label, std::string text) {
    if (platform::TextLabel* l = label.Get()) l->set_text(std::move(text));
}

void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (platform::GameObject* go = object.Get()) go->SetActive(value);
}

}  // namespace

void DevInfoWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    SetText(_version, "Ver: " + platform::Application::version());
    InitHumanId();
    InitFacebook();
}

void DevInfoWindow::InitHumanId() {
    // Falls back to the shared contexts when the window was given none.
    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    NetworkContext* network = contexts ? contexts->network() : nullptr;
    const platform::Ref<Authorization> authorization =
        network && network->hasAuthorization() ? network->authorization()->value : nullptr;
    if (!authorization || !authorization->IsAuthorized()) {
        SetActive(_humanIdLine, false);
        return;
    }
    SetActive(_humanIdLine, true);
    // contexts cannot be null here: a non-null authorization was reached through it.
    PlayerDataContext* playerData = contexts->playerData();
    const bool tester = playerData && playerData->hasTester() && playerData->tester()->value;
    // For user 42 this gives "Player ID: 42", or "Player ID: 42 (tester)" when the tester flag is
    // set.
    SetText(_humanId, "Player ID: " + std::to_string(authorization->UserID()) + (tester ? " (tester)" : ""));
}

void DevInfoWindow::InitFacebook() {
    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    PluginsContext* plugins = contexts ? contexts->plugins() : nullptr;
    const platform::Ref<FacebookManager> facebook =
        plugins && plugins->hasFacebook() ? plugins->facebook()->value : nullptr;
    if (!facebook || !facebook->IsLoggedIn()) {
        SetActive(_fbIdLine, false);
        return;
    }
    SetActive(_fbIdLine, true);
    SetText(_fbId, "Facebook ID: " + facebook->UserId());
}

// Passes on the handles this class fills or toggles, after the base class has handled its own.
void DevInfoWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_version);
    remap.Remap(_humanId);
    remap.Remap(_fbId);
    remap.Remap(_fbIdLine);
    remap.Remap(_humanIdLine);
}

}  // namespace game
