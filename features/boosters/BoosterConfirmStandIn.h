#pragma once
// Stands in for the booster confirmation panel, which lives outside the board: once a booster
// is confirmed it lets the board carry the booster out. The service clears its ready flag after
// raising the confirmation, so the flag is set at the next frame, after the confirmation has
// returned.

#include <cstdint>

#include "platform/scene/Component.h"

namespace game {

class BoosterConfirmStandIn : public platform::Behaviour {
public:
    // Frames between the confirmation and the board's go-ahead; at least one.
    int32_t FramesBeforeReady = 1;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void BoosterConfirmedHandler();
    bool IsPending() const { return _framesLeft > 0; }

private:
    int32_t _framesLeft = 0;
};

}  // namespace game
