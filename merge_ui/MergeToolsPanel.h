#pragma once
// The merge tools panel: the live tool counts of the merge board. A least form: the panel's
// buttons and the emitting of tools come with the board's windows.

#include "merge/save/MergeGameData.h"

namespace game {

class MergeToolsPanel {
public:
    // The panel of the open merge scene; none while no panel lives.
    static MergeToolsPanel* SharedInstance();

    MergeToolsPanel();
    ~MergeToolsPanel();
    MergeToolsPanel(const MergeToolsPanel&) = delete;
    MergeToolsPanel& operator=(const MergeToolsPanel&) = delete;

    // Takes the counts (the panel then shows them).
    void UpdateData(const ToolCounts& toolsData) { _toolsData = toolsData; }
    const ToolCounts& ToolsData() const { return _toolsData; }

private:
    ToolCounts _toolsData;
};

}  // namespace game
