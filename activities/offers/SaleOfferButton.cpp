#include "activities/offers/SaleOfferButton.h"

#include "ui/shop/ShopWindowController.h"
#include "core/data/ShopTypes.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void SaleOfferButton::OnClickAction() {
    if (platform::Handle<ManagerAudio> manager = ManagerAudio::SharedInstance()) manager->PlayAudioClip(TAudio::click);
    // The shop answers itself when it is not ready or the connection is down.
    ShopWindowController::OpenShopBlock(ShopBlockType::Gem, WindowSource::Default);
}

}  // namespace game
