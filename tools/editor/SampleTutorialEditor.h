#pragma once
// The sample template of the tutorial dialogue editor's settings entry.

#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game::editor {
class DialogueSettingsEntry;
}

namespace game::editor::samples {

// The entry, made inactive under `parent`: the actions list with its row template, drag and
// drop, the right-click menu and the parent and templates of the actions' settings panels.
platform::Handle<DialogueSettingsEntry> BuildSampleDialogueEntry(const platform::Handle<platform::GameObject>& parent);

}  // namespace game::editor::samples
