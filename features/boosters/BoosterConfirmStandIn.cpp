/*
 * Counts down frames after a confirmation and then sets the assistant's ready flag; disabling
 * drops a pending countdown.
 */
#include "features/boosters/BoosterConfirmStandIn.h"

#include <algorithm>

#include "board/session/BoosterAssistant.h"
#include "platform/base/Event.h"

namespace game {

void BoosterConfirmStandIn::OnEnable() {
    BoosterAssistant::OnBoosterConfirmed() += platform::Bind(this, &BoosterConfirmStandIn::BoosterConfirmedHandler);
}

void BoosterConfirmStandIn::OnDisable() {
    BoosterAssistant::OnBoosterConfirmed() -= platform::Bind(this, &BoosterConfirmStandIn::BoosterConfirmedHandler);
    _framesLeft = 0;
}

// A repeated confirmation restarts the count, and a setting of 0 or less still waits one Update.
void BoosterConfirmStandIn::BoosterConfirmedHandler() { _framesLeft = std::max(1, FramesBeforeReady); }

void BoosterConfirmStandIn::Update() {
    if (_framesLeft <= 0) return;
    if (--_framesLeft == 0) BoosterAssistant::set_IsUIReady(true);
}

}  // namespace game
