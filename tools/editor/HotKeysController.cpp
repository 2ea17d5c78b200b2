#include "tools/editor/HotKeysController.h"

namespace game::editor {

void HotKeysController::Update() {}

}  // namespace game::editor
