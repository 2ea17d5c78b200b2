#pragma once
// What the merge save and the merge mode ask of the board's tools panel: its counts, and its
// listening to the event hub. The panel registers itself as the shared one while it lives.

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
};

}  // namespace game
