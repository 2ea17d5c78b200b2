// The edit-script commands of the level settings section.
#include "tools/editor/EditScript.h"

namespace game::editor {

void AddLevelSettingsControls(EditControls&) {}

}  // namespace game::editor
