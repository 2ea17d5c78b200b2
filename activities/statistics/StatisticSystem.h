#pragma once
// Counts the player's deeds: flagged actions join the saved totals, and every action of a
// collected type advances the collectors that activities registered for it. A collector at its
// goal raises a completion entity at each further match until its owner removes it.

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class StatisticSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit StatisticSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    // Nothing is counted while the player data holds no statistics record.
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    bool _needSave = false;
};

}  // namespace game
