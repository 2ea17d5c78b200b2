#pragma once
// A button that closes its own window, and only while that window is fully shown.

#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace game {

class BaseWindow;

class CloseButton : public BaseButton {
public:
    platform::Handle<BaseWindow> window;

    // With the window Shown: the base click, then Close; else nothing, not even the sound.
    void OnClickAction() override;
    // Editor time: the nearest window on the object or its parents, inactive ones included.
    void OnValidate() override;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
