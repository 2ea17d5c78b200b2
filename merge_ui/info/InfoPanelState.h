#pragma once
// Class-wide state of the merge info panel, kept in a holder that resets with the runtime so
// tests do not leak into each other: the panel of the open board screen.

#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {

class InfoPanel;

struct InfoPanelState {
    // The panel of the open merge board screen; none while no panel is enabled.
    platform::Handle<InfoPanel> panel;

    static InfoPanelState& Get() { return platform::StaticState<InfoPanelState>::Get(); }
};

}  // namespace game
