#include "tools/editor/SampleEditorCommands.h"

#include "platform/scene/GameObject.h"
#include "tools/editor/HeadPanel.h"

namespace game::editor::samples {

platform::Handle<HeadPanel> BuildHeadPanel(const platform::Handle<platform::GameObject>& parent) {
    (void)parent;
    return {};
}

}  // namespace game::editor::samples
