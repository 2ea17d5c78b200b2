#include "tools/editor/EditScript.h"

namespace game::editor {

void AddHeadPanelControls(EditControls& controls) { (void)controls; }

}  // namespace game::editor
