#pragma once
// The one-button window of the in-app update: the button closes it, and whoever showed it goes
// on once it has hidden.

#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
}

namespace game {

class UpdateConfirmWindow final : public BaseWindow {
public:
    platform::Handle<platform::Button> confirmButton;

    // Closes through the window manager, then lets go of the confirm button.
    void Close() override;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;
};

}  // namespace game
