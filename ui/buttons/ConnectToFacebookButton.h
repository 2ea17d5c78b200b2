#pragma once
// The social-login button of the main menu: logs in when the device has a network, else shows
// the network-problem message.

#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace platform {
class GameObject;
}

namespace game {

class ConnectToFacebookButton : public BaseButton {
public:
    platform::Handle<platform::GameObject> giftImage;  // shown by the menu; the button leaves it alone

    // The base click and the big-button sound, then the login or the network-problem message.
    void OnClickAction() override;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
