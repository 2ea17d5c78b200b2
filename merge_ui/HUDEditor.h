#pragma once
// Hides the game's HUD while the built-in level editor is in design mode; does nothing without
// the editor.

#include "platform/scene/Component.h"

namespace game {

class HUDEditor : public platform::Behaviour {
public:
    // The global UI's HUD is on exactly when not in design mode.
    void RefreshHud(bool isDesignMode);

    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace game
