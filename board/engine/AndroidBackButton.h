#pragma once
// Lets the hardware back key press the UI button beside it.

#include "platform/scene/Component.h"
#include "platform/ui/Widgets.h"

namespace game {

class AndroidBackButton : public platform::Behaviour {
public:
    // Takes the button of its object.
    void Awake() override;
    // Clicks the button in a frame where the back (escape) key went down.
    void Update() override;

private:
    platform::Handle<platform::Button> _button;
};

}  // namespace game
