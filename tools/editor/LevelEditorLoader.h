#pragma once
// Builds the level editor from its template when the editor scene starts.

#include "platform/scene/Component.h"
#include "platform/scene/Fwd.h"
#include "platform/scene/Handle.h"

namespace game::editor {

class LevelEditor;

class LevelEditorLoader : public platform::Behaviour {
public:
    LevelEditorLoader() = default;
    LevelEditorLoader(const LevelEditorLoader& o)
        : Behaviour(o), _levelEditorPrefab(o._levelEditorPrefab), _selfEventSystem(o._selfEventSystem) {}

    // Set in the scene.
    platform::Handle<platform::GameObject> _levelEditorPrefab;
    // The editor then never switches its own event system.
    bool _selfEventSystem = false;

    // The editor the loader built; none before Awake or without a template.
    platform::Handle<LevelEditor> Editor() const { return _editor; }

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<LevelEditor> _editor;
};

}  // namespace game::editor
