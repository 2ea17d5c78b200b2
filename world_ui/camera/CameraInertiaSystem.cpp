/*
 * Each tick either zeroes the camera entity's speed, leaves it alone, or writes a new position and
 * a reduced speed. The tick entities serve as a trigger and are not read. The speed component
 * carries the glide from one tick to the next, and the camera's transform is read here but never
 * set.
 */
#include "world_ui/camera/CameraInertiaSystem.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/InputMatcher.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace game {

CameraInertiaSystem::CameraInertiaSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::Tick())),
      _contexts(std::move(contexts)) {
    cameraEntity = _contexts->input()->cameraEntity();
    if (cameraEntity) _cameraEntityIndex = cameraEntity->creationIndex();
}

InputEntity* CameraInertiaSystem::LiveCameraEntity() const {
    if (!cameraEntity || !cameraEntity->isEnabled() || cameraEntity->creationIndex() != _cameraEntityIndex) return nullptr;
    return cameraEntity->hasCamera() ? cameraEntity : nullptr;
}

bool CameraInertiaSystem::Filter(InputEntity* entity) { return entity->hasTick(); }

void CameraInertiaSystem::Execute(std::vector<InputEntity*>&) {
    InputEntity* entity = LiveCameraEntity();
    if (!entity) return;
    // The speed is zeroed, not just ignored, so that the old glide does not resume when the block
    // ends.
    if (_contexts->metaData()->IsImportantAction() || ContextsFlags::IsTutorial(*_contexts) ||
        ContextsFlags::IsLoading(*_contexts)) {
        entity->ReplaceMovementSpeed(platform::Vector2{0.0f, 0.0f});
        return;
    }
    // While a touch is held the drag moves the camera, and the speed is kept for the glide that
    // follows.
    if (!entity->hasMovementSpeed() || entity->hasStartTouchPosition()) return;
    const platform::Vector2 v = entity->movementSpeed()->value;
    if (v.x == 0.0f && v.y == 0.0f) return;
    // No glide step in a frame of zero length: the speed is kept for the next real frame.
    const float dt = platform::Time::deltaTime();
    if (!(dt > 0.0f)) return;
    platform::Camera* camera = entity->camera()->value.Get();
    if (!camera) return;

    InputContext* input = _contexts->input();
    const float rate = input->hasInputParameters() ? input->inputParameters()->value.cameraInertiaRate
                                                   : InputParameters{}.cameraInertiaRate;
    // With a rate of 5 and dt of 0.02, t is 0.1: a speed of 10 becomes 9 and the camera moves
    // 0.18. The upper limit keeps a long frame from reversing the speed: dt of 0.3 would give 1.5,
    // is held to 1, and the glide ends.
    const float t = std::clamp(rate * dt, 0.0f, 1.0f);
    const platform::Vector2 next{v.x * (1.0f - t), v.y * (1.0f - t)};
    const platform::Vector3 pos = camera->transform()->position();
    entity->ReplaceCameraPosition(platform::Vector3{pos.x + next.x * dt, pos.y + next.y * dt, pos.z});
    entity->ReplaceMovementSpeed(next);
}

}  // namespace game
