#pragma once
// The end-of-level tap control as the board core sees it; the match-3 rule shows it when the
// bonus time starts.

#include "platform/scene/Component.h"

namespace game {

class TapToContinue : public platform::Behaviour {
public:
    // Shows or hides the button.
    virtual void ToggleGUI(bool show) { (void)show; }
};

}  // namespace game
