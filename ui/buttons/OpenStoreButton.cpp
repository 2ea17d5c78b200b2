#include "ui/buttons/OpenStoreButton.h"

#include "activities/shop/ShopWindowController.h"

namespace game {

void OpenStoreButton::OnClickAction() {
    ShopWindowController::OpenShopWindow(_resourceType, nullptr, WindowSource::Button);
    ManagerAudioStandIn::PlayAudioClip(TAudio::click);
}

}  // namespace game
