#pragma once
// Follow requests (input entities with CameraTarget): the camera is pulled toward the target on
// every fixed step, the pull growing by _cameraCoeffLerp per second of steps. A request without
// a target only stops the current follow. Request entities are destroyed once read.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;

class CameraFollowSystem : public platform::ecs::ReactiveSystem<InputEntity>, public platform::ecs::ITearDownSystem {
public:
    static constexpr float _cameraCoeffLerp = 0.05f;

    explicit CameraFollowSystem(platform::Ref<Contexts> contexts);
    ~CameraFollowSystem() override;
    CameraFollowSystem(const CameraFollowSystem&) = delete;
    CameraFollowSystem& operator=(const CameraFollowSystem&) = delete;

    using ReactiveSystem::Execute;

    // Stops a running follow.
    void TearDown() override;

    bool IsFollowing() const noexcept { return static_cast<bool>(_routine); }
    float CameraLerp() const noexcept { return _cameraLerp; }

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Routine Follow();
    void StopFollow();

    platform::Ref<Contexts> _contexts;
    float _cameraLerp = 0.0f;
    platform::Handle<platform::Transform> _targetObject;
    platform::Coroutine _routine;
};

}  // namespace game
