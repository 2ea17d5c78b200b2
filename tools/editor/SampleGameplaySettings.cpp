#include "tools/editor/SampleEditorCommands.h"

#include "platform/scene/GameObject.h"
#include "tools/editor/GameplaySettingsSection.h"

namespace game::editor::samples {

platform::Handle<GameplaySettingsSection> BuildGameplaySettings(const platform::Handle<platform::GameObject>& parent) {
    (void)parent;
    return {};
}

}  // namespace game::editor::samples
