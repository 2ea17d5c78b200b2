#include "tools/editor/EditScript.h"

namespace game::editor {

void AddTweakerControls(EditControls& controls) { (void)controls; }

}  // namespace game::editor
