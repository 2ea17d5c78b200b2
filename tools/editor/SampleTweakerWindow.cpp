#include "tools/editor/SampleEditorCommands.h"

#include "platform/scene/GameObject.h"
#include "tools/editor/DifficultyTweakerWindow.h"

namespace game::editor::samples {

platform::Handle<DifficultyTweakerWindow> BuildDifficultyTweakerWindow(const platform::Handle<platform::GameObject>& parent) {
    (void)parent;
    return {};
}

}  // namespace game::editor::samples
