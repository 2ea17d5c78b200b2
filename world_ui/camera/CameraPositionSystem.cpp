/*
 * Answers each change of the requested camera position by moving the camera's transform there and
 * then publishing the same point as the viewport centre, the component CastleSystem reacts to.
 */
#include "world_ui/camera/CameraPositionSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace game {

CameraPositionSystem::CameraPositionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::CameraPosition())),
      _contexts(std::move(contexts)) {}

bool CameraPositionSystem::Filter(InputEntity* entity) { return entity->hasCameraPosition() && entity->hasCamera(); }

void CameraPositionSystem::Execute(std::vector<InputEntity*>& entities) {
    for (InputEntity* entity : entities) {
        platform::Camera* camera = entity->camera()->value.Get();
        // Without a camera the centre is left alone too, so this loop never publishes a position
        // it has not applied.
        if (!camera) continue;
        const platform::Vector3 position = entity->cameraPosition()->value;
        camera->transform()->set_position(position);
        _contexts->input()->ReplaceCenterViewPortPosition(position);
    }
}

}  // namespace game
