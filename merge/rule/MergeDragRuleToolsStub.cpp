// Placeholder bodies of the rule's tool arming until the tools are written.
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"

namespace game {

AMergeTool* MergeDragRule::ActiveTool() const { return _activeTool.Get(); }
void MergeDragRule::set_ActiveTool(AMergeTool* tool) { _activeTool = tool; }
void MergeDragRule::ActivateTool(AMergeTool*) {}
void MergeDragRule::DeActivateTool() {}
void MergeDragRule::ClearActiveTool() { _activeTool = nullptr; }

}  // namespace game
