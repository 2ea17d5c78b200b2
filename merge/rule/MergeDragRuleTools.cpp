/*
 * Arms a merge tool and applies it to the board, using one handle for the armed tool and another
 * for the tool captured by the current touch. TryCaptureTool fills the second when a touch begins,
 * and TryEndToolTouch empties it and uses the tool or deactivates it. Arming clears the merge
 * hint; clearing the tool starts the hint's delay again.
 */
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"

#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"

namespace game {

AMergeTool* MergeDragRule::ActiveTool() const { return _activeTool.Get(); }

void MergeDragRule::set_ActiveTool(AMergeTool* tool) { _activeTool = tool; }

void MergeDragRule::ActivateTool(AMergeTool* tool) {
    if (_activeTool) return;
    _activeTool = tool;
    _tapBehaviour.Unselect();
    _mergeHint.Clear();
}

void MergeDragRule::DeActivateTool() {
    AMergeTool* tool = _activeTool.Get();
    if (!tool || !tool->CanBeCanceled()) return;
    // The touch that captured it is about to use it.
    if (!_draggingItem && _usingTool.Get() == tool) return;
    tool->Kill();
    ClearActiveTool();
}

void MergeDragRule::ClearActiveTool() {
    _activeTool = nullptr;
    _mergeHint.Start();
}

bool MergeDragRule::TryCaptureTool() {
    AMergeTool* tool = _activeTool.Get();
    if (!tool) return true;
    if (!_draggingItem) _usingTool = tool;
    return tool->CanBeCanceled();
}

bool MergeDragRule::TryEndToolTouch() {
    AMergeTool* tool = _usingTool.Get();
    if (!tool) return false;
    // Must come before DeActivateTool below, which returns early while this handle still names the
    // armed tool.
    _usingTool = nullptr;
    if (_draggingItem) return false;
    Slot* slot = SlotUnder.Get();
    if (!slot) {
        DeActivateTool();
        return true;
    }
    tool->Use(slot);
    // A tool that cannot be cancelled stays armed after a failed use, so another tap can try
    // again. A cancellable one is killed whatever the outcome.
    if (!tool->CanBeCanceled() && !tool->LastUsageSuccess) return true;
    tool->Kill();
    if (_activeTool.Get() == tool) ClearActiveTool();
    ResetInteractionData();
    return true;
}

}  // namespace game
