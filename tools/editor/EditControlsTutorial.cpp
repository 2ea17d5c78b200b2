// The edit-script commands of the tutorial editor.
#include "tools/editor/EditScript.h"

namespace game::editor {

void AddTutorialControls(EditControls&) {}

}  // namespace game::editor
