// The edit-script commands of the tutorial actions' settings panels.
#include "tools/editor/EditScript.h"

namespace game::editor {

void AddActionPanelControls(EditControls&) {}

}  // namespace game::editor
