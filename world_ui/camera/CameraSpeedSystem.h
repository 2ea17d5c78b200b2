#pragma once
// Measures the camera's speed while the player drags, once per tick, for the glide that follows
// the release.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CameraSpeedSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit CameraSpeedSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
