#pragma once
// The level editor's keyboard: Space toggles design and test mode, Delete and F2 act on the
// focused levels list, Ctrl+Z and Ctrl+Y undo and redo. A component of the editor object, so
// Space still works while test mode hides the interface.

#include "platform/scene/Component.h"

namespace game::editor {

class HotKeysController : public platform::Behaviour {
public:
    void Update() override;
};

}  // namespace game::editor
