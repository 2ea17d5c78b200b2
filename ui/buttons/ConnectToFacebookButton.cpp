/*
 * Runs the base click, then chooses between a login, the connection-failure dialog and a logged
 * error, depending on the network and on what the contexts hold. The contexts are fetched at each
 * click, so a manager put in place later is found without any set-up here.
 */
#include "ui/buttons/ConnectToFacebookButton.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/social/FacebookManager.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void ConnectToFacebookButton::OnClickAction() {
    BaseButton::OnClickAction();
    // Comes in addition to the clickType sound that the base click has just asked for.
    SharedAudioCalls::PlayAudioClip(TAudio::click_big_button);
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    if (platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) {
        PluginsContext* plugins = contexts->plugins();
        // Both tests are needed: the component can be present while the manager it holds is empty,
        // and LogIn is called through that manager.
        if (!plugins->hasFacebook() || !plugins->facebook()->value) {
            platform::Debug::LogError("The social login is not available: no social-login manager is in place.");
            return;
        }
        plugins->facebook()->value->LogIn("Main_menu");
    } else if (contexts->gameUI()->hasWindowsController()) {
        contexts->gameUI()->FailConnectDialog();
    } else {
        platform::Debug::LogError("The network-problem message cannot show: no window manager is in place.");
    }
}

void ConnectToFacebookButton::OnRemap(platform::ObjectRemap& remap) {
    BaseButton::OnRemap(remap);
    remap.Remap(giftImage);
}

}  // namespace game
