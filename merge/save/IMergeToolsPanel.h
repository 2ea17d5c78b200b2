#pragma once
// What the merge save, the merge mode and the energy rule ask of the board's tools panel: its
// counts, its listening to the event hub and which tools are open. The panel registers itself
// as the shared one while it lives.

#include <string>

#include "merge/save/MergeGameData.h"

namespace game {

class IMergeToolsPanel {
public:
    // The panel of the open merge scene; none while no panel lives.
    static IMergeToolsPanel* Shared();
    // Only the panel itself sets it, and clears it (with none) when it goes.
    static void SetShared(IMergeToolsPanel* panel);

    virtual ~IMergeToolsPanel() = default;

    // Takes the counts, then refreshes the counters and the unlocks.
    virtual void UpdateData(const ToolCounts& toolsData) = 0;
    // The counts as the merge save writes them.
    virtual const ToolCounts& ToolsData() const = 0;
    virtual void ProjectSubscribe() = 0;
    virtual void ProjectUnsubscribe() = 0;
    // The running design lets the player use that tool (always in the level editor).
    virtual bool IsToolAvailable(const std::string& toolId) = 0;
};

}  // namespace game
