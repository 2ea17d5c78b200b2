#pragma once
// Tells the quest log that a building step is done: on a building's Finish every quest whose
// building condition names it succeeds. It runs after the control system in the same frame and
// removes the signals both have seen.

#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class QuestBuildingConditionSystem : public platform::ecs::ReactiveSystem<WorldEntity> {
public:
    explicit QuestBuildingConditionSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
