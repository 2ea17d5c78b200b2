#pragma once
// The board scenes' answer to a booster's confirmation: the game shows no confirmation panel, so
// once a booster is confirmed this lets the board carry it out. The service clears its ready flag
// after raising the confirmation, so the flag is set at the next frame, after the confirmation
// has returned.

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
