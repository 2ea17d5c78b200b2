#pragma once
// Runs the action of every interactive object activated since its last pass (the Interaction
// flag), clearing the flag first.

#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class InteractiveControlSystem : public platform::ecs::ReactiveSystem<WorldEntity> {
public:
    explicit InteractiveControlSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;
};

}  // namespace game
