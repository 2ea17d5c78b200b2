/*
 * Passes its resource type straight to the shop and calls neither base click, so windowType,
 * windowName and clickType have no effect on a press.
 */
#include "ui/buttons/OpenStoreButton.h"

#include "ui/shop/ShopWindowController.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void OpenStoreButton::OnClickAction() {
    ShopWindowController::OpenShopWindow(_resourceType, nullptr, WindowSource::Button);
    SharedAudioCalls::PlayAudioClip(TAudio::click);
}

}  // namespace game
