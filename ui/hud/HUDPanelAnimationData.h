#pragma once
// The names of a HUD panel's show and hide clips, as the scene stores them.

#include <string>

#include "platform/json/Record.h"

namespace game {

struct HUDPanelAnimationData {
    std::string AnimationShow;
    std::string AnimationHide;

    PLAT_RECORD(HUDPanelAnimationData, F(AnimationShow), F(AnimationHide))
};

}  // namespace game
