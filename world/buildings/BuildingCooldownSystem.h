#pragma once
// Ends a building step's timer: when the player-data cooldown of a building's timer completes,
// the building gets EndWork and the designers' triggers hear that its timer finished.

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class WorldEntity;

class BuildingCooldownSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit BuildingCooldownSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Collecting again, then every completed cooldown; a building restored in work whose timer
    // the player data no longer holds counts as completed.
    void Activate() override;

    // The world entities with both Building and BuildingTimer.
    std::vector<WorldEntity*> GetWorldObjects() const;
    // The first building whose timer id is the cooldown's (exact) gets EndWork.
    void CheckCooldown(const std::vector<WorldEntity*>& buildings, PlayerDataEntity* cooldownEntity);

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void EndWork(WorldEntity* building);
    void EndLostTimers(const std::vector<WorldEntity*>& buildings);

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
