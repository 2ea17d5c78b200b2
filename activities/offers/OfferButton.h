#pragma once
// An offer's button on the HUD's right panel: it knows the offer it stands for, shows the time
// left of the running offer and opens the offer's window, initialised for that offer. Without an
// internet connection it shows the connection problem instead.

#include <string>

#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace platform {
class TextLabel;
}

namespace game {

class OfferButton : public WindowButton {
public:
    OfferButton() = default;
    OfferButton(const OfferButton& o) = default;

    // Optional.
    platform::Handle<platform::TextLabel> timer;
    // The offer's ID; set when the button is put on the HUD.
    std::string OfferID;

    void SetTime(const std::string& time);
    // The last time-left text given.
    const std::string& Time() const noexcept { return _time; }

    void OnClickAction() override;
    void OnShownWindowAction(IWindow* window) override;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // No connection: the network-problem dialog, and true.
    static bool ShowConnectionProblem();

private:
    std::string _time;
};

}  // namespace game
