/*
 * Holds the shared part of the editor's painting rules: the test whether a press belongs to a
 * growing mechanic, and the split into growing and removing that the concrete actions fill in. The
 * border base keeps its design and assistant and by default blocks slot actions.
 */
#include "tools/editor/FieldActions.h"

#include "board/contents/SlotContents.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/MechanicsPanel.h"

namespace game::editor {

AbstractExpandAction::AbstractExpandAction(platform::Handle<FieldController> controller, FieldDesign* design,
                                           platform::Handle<FieldAssistant> assistant)
    : _controller(controller), _design(design), _assistant(assistant) {}

bool AbstractExpandAction::TryApply(bool isRemoving, platform::Vector2Int coord) {
    if (!IsCompatible()) return false;
    if (isRemoving)
        TryRemove(coord);
    else
        ExpandAndConfigure(coord);
    return true;
}

// Judged on the drag's first slot, not the slot now under the pointer, so one stroke can run on
// over slots with other content.
bool AbstractExpandAction::IsCompatible() {
    platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension();
    if (!selected || !_controller) return false;
    platform::Handle<Slot> start = _controller->StartDragSlot();
    return start && selected->IsCompatibleWith(start->CurrentContent());
}

AbstractBorderAction::AbstractBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant)
    : _design(design), _assistant(assistant) {}

bool AbstractBorderAction::DisallowSlotAction(bool, platform::Vector2Int) { return true; }

}  // namespace game::editor
