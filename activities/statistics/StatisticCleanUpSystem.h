#pragma once
// Destroys the statistic action and collector-completion entities one frame after they appeared,
// so that every system of the frame saw them. The destruction runs on the shared routine host:
// it outlives scene changes, and dropping the deferred activity actions leaves it running.

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class StatisticCleanUpSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit StatisticCleanUpSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(PlayerDataEntity* entity) override {
        (void)entity;
        return true;
    }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
