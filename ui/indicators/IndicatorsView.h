#pragma once
// The location's list of live markers and their placement. The location's indicator systems call
// RefreshIndicators when markers come and go and RefreshPositions on every camera move.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class IndicatorView;

class IndicatorsView : public platform::Behaviour {
public:
    IndicatorsView() = default;
    // A copy starts with an empty list; it fills on its first refresh.
    IndicatorsView(const IndicatorsView& o) : Behaviour(o) {}

    // Every marker registered in the gameUI context that still exists, in the group's order.
    void RefreshIndicators();
    // Places every live marker for the current camera; rebuilds the list first when it is empty.
    void RefreshPositions();

    const std::vector<platform::Handle<IndicatorView>>& Indicators() const { return _indicators; }

private:
    std::vector<platform::Handle<IndicatorView>> _indicators;
};

}  // namespace game
