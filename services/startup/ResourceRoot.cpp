/*
 * On injection, writes the scene's root, input tuning and camera into the assets and input
 * contexts. The camera's starting position and zoom follow, read from the camera itself. Without
 * contexts nothing is written.
 */
#include "services/startup/ResourceRoot.h"

#include "core/Contexts.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void ResourceRoot::OnInject() {
    if (!_contexts) {
        platform::Debug::LogError("The resource root was injected without contexts.", this);
        return;
    }
    _contexts->assets()->ReplaceResourceRoot(platform::Handle<ResourceRoot>(this));
    InputContext& input = *_contexts->input();
    input.ReplaceInputParameters(InputParameters);
    input.ReplaceCamera(Camera);
    // The root, the tuning and the empty camera handle are already published here; only the view
    // centre, position and zoom are skipped.
    if (!Camera) {
        platform::Debug::LogError("The resource root has no camera; the camera position is not set.", this);
        return;
    }
    const platform::Vector3 position = Camera->transform()->position();
    input.ReplaceCenterViewPortPosition(position);
    InputEntity* camera = input.cameraEntity();
    camera->ReplaceCameraPosition(position);
    camera->ReplaceCameraZoom(Camera->orthographicSize);
}

}  // namespace game
