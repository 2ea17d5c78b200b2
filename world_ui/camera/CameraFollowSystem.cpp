/*
 * Keeps at most one follow routine: each request stops the running one and, if its target lives,
 * starts another on the CoroutineHelper host. The routine moves the camera through the camera
 * entity's position component, and ends by itself when the target or the camera is gone.
 */
#include "world_ui/camera/CameraFollowSystem.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace game {

CameraFollowSystem::CameraFollowSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::CameraTarget())),
      _contexts(std::move(contexts)) {}

CameraFollowSystem::~CameraFollowSystem() { StopFollow(); }

void CameraFollowSystem::TearDown() { StopFollow(); }

void CameraFollowSystem::StopFollow() {
    if (_routine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_routine);
    _routine = {};
}

bool CameraFollowSystem::Filter(InputEntity* entity) { return entity->hasCameraTarget(); }

void CameraFollowSystem::Execute(std::vector<InputEntity*>& entities) {
    for (InputEntity* entity : entities) {
        StopFollow();
        _targetObject = entity->cameraTarget()->value;
        if (_targetObject.Get())
            if (CoroutineHelper* host = CoroutineHelper::Instance()) _routine = host->StartCoroutine(Follow());
    }
    // Destroyed in a second pass, after the targets have been read; the test skips an entity that
    // is already gone.
    for (InputEntity* entity : entities)
        if (entity->isEnabled()) entity->Destroy();
}

platform::Routine CameraFollowSystem::Follow() {
    _cameraLerp = 0.0f;
    while (true) {
        co_yield platform::WaitForFixedUpdate{};
        platform::Transform* target = _targetObject.Get();
        InputContext* input = _contexts->input();
        InputEntity* cameraEntity = input->cameraEntity();
        platform::Camera* camera = cameraEntity ? cameraEntity->camera()->value.Get() : nullptr;
        if (!target || !camera) {
            // Cleared from inside, so IsFollowing() turns false and a later StopFollow() has
            // nothing to stop.
            _routine = {};
            co_return;
        }
        // With steps of 0.02 s the pull grows by 0.001 a step and reaches 1 after 20 s. Each step
        // covers that share of the distance still left.
        _cameraLerp = std::min(_cameraLerp + platform::Time::fixedDeltaTime() * _cameraCoeffLerp, 1.0f);
        const platform::Vector3 from = camera->transform()->position();
        const platform::Vector3 to{target->position().x, target->position().y, from.z};
        cameraEntity->ReplaceCameraPosition(platform::Vector3::Lerp(from, to, _cameraLerp));
    }
}

}  // namespace game
