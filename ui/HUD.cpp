/*
 * Keeps one HUD in static state and hides its panels by named locks, so a panel shows again only
 * after each reason that hid it is released.
 */
#include "ui/HUD.h"

#include <memory>

#include "platform/base/StaticState.h"

namespace game {

namespace {

struct State {
    std::unique_ptr<HUD> hud;
};

State& S() { return platform::StaticState<State>::Get(); }

}  // namespace

HUD* HUD::Instance() { return S().hud.get(); }

HUD& HUD::Open() {
    if (!S().hud) S().hud = std::make_unique<HUD>();
    return *S().hud;
}

void HUD::Close() { S().hud.reset(); }

void HUD::Hide(const std::string& reason, bool top, bool bottom, bool left, bool right) {
    const bool panels[4] = {top, bottom, left, right};
    // The array order must match the panel numbers of IsPanelShown.
    for (int i = 0; i < 4; ++i)
        if (panels[i]) _locks[i].Add(reason);
}

void HUD::Show(const std::string& reason, bool top, bool bottom, bool left, bool right) {
    const bool panels[4] = {top, bottom, left, right};
    for (int i = 0; i < 4; ++i)
        if (panels[i]) _locks[i].Remove(reason);
    // Recorded even when no lock was held.
    _showCalls.push_back(reason);
}

}  // namespace game
