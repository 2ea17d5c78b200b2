/*
 * Instantiates the editor template on Awake and keeps the LevelEditor found on it; a missing
 * template or component is logged and the loader stays without an editor.
 */
#include "tools/editor/LevelEditorLoader.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

void LevelEditorLoader::Awake() {
    if (!_levelEditorPrefab) {
        platform::Debug::LogError("The level editor loader has no editor template");
        return;
    }
    platform::Handle<platform::GameObject> built = platform::Object::Instantiate(_levelEditorPrefab);
    // A failed build also ends as an empty handle, so the one check below catches both cases.
    _editor = built ? built->GetComponent<LevelEditor>() : platform::Handle<LevelEditor>();
    if (!_editor) {
        platform::Debug::LogError("The level editor template has no editor");
        return;
    }
    if (_selfEventSystem) _editor->ForceSelfEventSystemUsage();
}

// Both handles are remapped; the flag is a plain value and needs nothing.
void LevelEditorLoader::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_levelEditorPrefab);
    remap.Remap(_editor);
}

}  // namespace game::editor
