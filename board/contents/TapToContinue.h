#pragma once
// The button that ends the bonus time at once: the coins still to come are estimated, and the
// level is won.

#include <cstdint>

#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
}

namespace game {

class TapToContinue : public AObject {
public:
    platform::Handle<platform::Button> _tapToContinueButton;

    void Awake() override;
    void OnDestroy() override;
    // A copy's button is the one under the copy.
    void OnRemap(platform::ObjectRemap& remap) override;

    // Only while the session plays: the reward pool becomes the estimate of the coins the bonus
    // time would still give, then the level is won.
    void TapAndContinue();
    // The larger of the estimate from a drawn factor (one draw; doubled with the double reward)
    // and the coins plus the specials on the field (twice each with the double reward).
    int32_t CalcFinalCoins(int32_t coins, int32_t colors, int32_t bonus, int32_t moves);
    // Shows or hides the button.
    virtual void ToggleGUI(bool show);
};

}  // namespace game
