#pragma once
// Keeps the MiniGameCooldown flag of mini-game objects in step with their player-data timers:
// set from the timers when it starts or is activated, cleared when a timer completes. No
// location loop builds it yet (see MiniGamesSystem).

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class MiniGamesIconSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                            public platform::ecs::IInitializeSystem {
public:
    explicit MiniGamesIconSystem(platform::Ref<Contexts> contexts);

    void Initialize() override;
    void Activate() override;
    using ReactiveSystem::Execute;

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void UpdateCooldownFlags();
    platform::Ref<Contexts> contexts;
};

}  // namespace game
