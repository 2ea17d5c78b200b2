#pragma once
// Moves the location camera to its requested position and records it as the viewport centre.

#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CameraPositionSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit CameraPositionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
