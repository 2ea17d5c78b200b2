#pragma once
// A button that opens a web link with the platform's link opener.

#include <string>

#include "ui/buttons/BaseButton.h"

namespace game {

class OpenUrlButton : public BaseButton {
public:
    std::string URL;

    // The base click, then the link; an empty link is logged and not opened.
    void OnClickAction() override;
};

}  // namespace game
