// The field panel's members, stood in until the panel is built.
#include "tools/editor/FieldPanel.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldController.h"

namespace game::editor {

void FieldPanel::UpdateReplayLevelName(const std::string&) {}
void FieldPanel::Awake() {}
void FieldPanel::OnDestroy() {}
void FieldPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_testButton);
    remap.Remap(_replayButton);
    remap.Remap(_replayButtonText);
    remap.Remap(_controller);
}

}  // namespace game::editor
