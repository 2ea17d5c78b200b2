#pragma once
// Class-wide state of the merge info panel, kept in a holder that resets with the runtime so
// tests do not leak into each other: the panel of the open board screen and the opener of the
// item information window.

#include <functional>

#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Handle.h"

namespace game {

class InfoPanel;

struct InfoPanelState {
    // The panel of the open merge board screen; none while no panel is enabled.
    platform::Handle<InfoPanel> panel;
    // Opens the item or chest information window for the reference (no saved chain elements).
    // Until one is set the request is only counted.
    std::function<void(const MergeElementInfo&)> openItemInfo;
    int itemInfoRequests = 0;

    static InfoPanelState& Get() { return platform::StaticState<InfoPanelState>::Get(); }
};

}  // namespace game
