#pragma once
// The pause menu button group of a board level: the pause button opens and closes it, and any
// release anywhere on the screen closes an open menu, except the release of the click that
// opened it.

#include "board/engine/AObject.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class RectTransform;
}  // namespace platform

namespace game {

class Match3PauseController : public AObject {
public:
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* HideTrigger = "Hide";

    bool show = false;
    // The release of the click that opened the menu is still to come.
    bool firstClick = false;
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::RectTransform> button;
    platform::Vector3 rotation{};

    // Bound to the pause button.
    void Toggle();
    // Does nothing while a tutorial blocks the boosters or runs a falling step.
    void Show();
    void Hide();

    void Update() override;

private:
    void Punch();
};

}  // namespace game
