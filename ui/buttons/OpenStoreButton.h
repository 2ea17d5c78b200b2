#pragma once
// A window button that opens the shop at the block selling its resource. It works during a
// loading too and raises no Clicked.

#include "core/data/Resource.h"
#include "platform/base/EnumInfo.h"
#include "ui/buttons/WindowButton.h"

namespace game {

enum class StoreOpenSource : int32_t { MovesEndedWindow = 0, MainMenu = 1, Offer = 2 };
PLATFORM_ENUM(StoreOpenSource, MovesEndedWindow, MainMenu, Offer)

class OpenStoreButton : public WindowButton {
public:
    StoreOpenSource source = StoreOpenSource::MovesEndedWindow;  // for the screens; the button ignores it
    ResourceType _resourceType = ResourceType::Coin;

    // Opens the shop (source Button), then plays the click.
    void OnClickAction() override;
};

}  // namespace game
