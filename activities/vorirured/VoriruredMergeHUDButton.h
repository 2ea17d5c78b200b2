#pragma once
// The photo-feed button of the board screen in its least form: it only knows which of its two
// horizontal positions it stands at.

#include "platform/scene/Component.h"

namespace game {

class VoriruredMergeHUDButton : public platform::Behaviour {
public:
    // True moves the button to its second horizontal position, false back to its first.
    void ReplacePosition(bool flag) { isSecondPosition_ = flag; }
    bool IsSecondPosition() const noexcept { return isSecondPosition_; }

private:
    bool isSecondPosition_ = false;
};

}  // namespace game
