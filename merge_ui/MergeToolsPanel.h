#pragma once
// The merge tools panel: the live tool counts of the merge board and what a tool button does:
// cancel the armed tool, or emit a new tool and check it has something to work on. The panel's
// buttons themselves come with the board's windows.

#include "merge/save/MergeGameData.h"
#include "platform/math/Vectors.h"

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

    // The tool operations below take one of SettlerTool, AmplifierTool, BursterTool,
    // DuplicatorTool and ChargerTool.

    // True when the press on T's button is used up: the armed tool cannot be cancelled, or it
    // was a T and the press only cancelled it. A press on another tool's button cancels the
    // armed one and answers false.
    template <class T>
    bool CheckActiveToolAndAnimation();
    // Emits a T into `tool`; true when it has targets. Without targets it is killed at once,
    // with the goal sound and the "popup_notarget" text at `popupPos`, and `tool` is none.
    template <class T>
    bool CheckTargets(T*& tool, platform::Vector3 popupPos);
    // A T from the pool; during that tool's tutorial it is aimed at the tutorial's target
    // before it starts.
    template <class T>
    T* EmitTool();

    // Raised by an emitted tool when it leaves the board.
    void ToolKilledHandler() { ++_killedTools; }
    int KilledTools() const { return _killedTools; }

private:
    ToolCounts _toolsData;
    int _killedTools = 0;
};

}  // namespace game
