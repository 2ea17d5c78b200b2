#pragma once
// The board's registry as a board scene holds it, for tests that build a field by hand: the
// session and field keepers, the field's scene folder and the effect manager.

#include "board/contents/EffectManager.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "platform/scene/GameObject.h"

namespace testkit {

// The scene folder is handed out through `sceneFolder` when the test keeps it.
inline platform::Handle<game::RunTime> MakeBoardRegistry(
    platform::Handle<platform::GameObject>* sceneFolder = nullptr) {
    using platform::GameObject;
    platform::Handle<game::RunTime> registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
    registry->SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
    registry->FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
    platform::Handle<GameObject> folder = GameObject::Create("SceneFolder");
    registry->FieldAssistant->set_SceneFolder(folder);
    if (sceneFolder) *sceneFolder = folder;
    registry->EffectManager = GameObject::Create("Effects")->AddComponent<game::EffectManager>();
    return registry;
}

}  // namespace testkit
