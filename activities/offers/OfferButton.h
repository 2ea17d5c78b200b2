#pragma once
// An offer's button on the HUD's right panel: it knows the offer it stands for and shows the
// time left of the running offer.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class OfferButton : public platform::Behaviour {
public:
    OfferButton() = default;
    OfferButton(const OfferButton& o) = default;

    // The offer's ID; set when the button is put on the HUD.
    std::string OfferID;

    void SetTime(const std::string& time) { _time = time; }
    const std::string& Time() const noexcept { return _time; }

private:
    std::string _time;
};

}  // namespace game
