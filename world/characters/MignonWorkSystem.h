#pragma once
// Walks each minion sent to a building to its work place, lets the building's effector play its
// arrival, and starts the building's work timer once as many minions work there as its quest
// needs.

#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class WorldEntity;

class MignonWorkSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    explicit MignonWorkSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    void StartWork(CharacterEntity* minion);
    static void Arrive(WorldEntity* building, CharacterEntity* minion);
    void CheckBuilders(CharacterEntity* minion);
    void StartBuildingTimer(WorldEntity* building);

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
