#include "world_ui/camera/CameraSpeedSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace game {

CameraSpeedSystem::CameraSpeedSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::Tick())),
      _contexts(std::move(contexts)) {}

bool CameraSpeedSystem::Filter(InputEntity* entity) { return entity->hasTick(); }

void CameraSpeedSystem::Execute(std::vector<InputEntity*>&) {
    InputContext* input = _contexts->input();
    InputEntity* cameraEntity = input->cameraEntity();
    if (!cameraEntity) return;
    platform::Camera* camera = cameraEntity->camera()->value.Get();
    if (!camera) return;
    const platform::Vector3 pos = camera->transform()->position();
    const float dt = platform::Time::deltaTime();
    // A frame of zero length (time scale 0) measures nothing: the division would make the speed,
    // and through the glide the camera position, not a number.
    if (cameraEntity->hasLastPosition() && cameraEntity->hasStartTouchPosition() && dt > 0.0f) {
        const platform::Vector3 last = cameraEntity->lastPosition()->value;
        cameraEntity->ReplaceMovementSpeed(platform::Vector2{(pos.x - last.x) / dt, (pos.y - last.y) / dt});
    }
    cameraEntity->ReplaceLastPosition(pos);
}

}  // namespace game
