#pragma once
// Tells how many gems a purchase lacks, with a button that leads to the gem shop.

#include <cstdint>

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class NoGemsWindow final : public BaseWindow {
public:
    platform::Handle<platform::TextLabel> count;
    platform::Handle<platform::Button> toShopButton;

    // Shows the price minus the player's gems.
    void Init(int32_t price);
    // The shop button: closes this window, then opens the gem shop.
    void ButtonClickHandler();
    // Hides every window, then opens the shop's gem block.
    void OpenShop();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The first enable wires the shop button.
    void OnEnableAction() override;
    void OnDestroyAction() override;

private:
    bool _listening = false;
};

}  // namespace game
