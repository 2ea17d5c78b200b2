#include "tools/editor/EditScript.h"

namespace game::editor {

void AddGameplayControls(EditControls& controls) { (void)controls; }

}  // namespace game::editor
