#pragma once
// Keeps each minion's state in step with its injury quest: hurt while the quest is active
// (also after a load), healed when it succeeds.

#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class MignonInjureSystem : public platform::ecs::ReactiveSystem<MetaDataEntity> {
public:
    // Applies the injury quest changes already present, so minions hurt before a load are hurt again.
    explicit MignonInjureSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    void Apply(MetaDataEntity* entity);
    void SetState(const std::string& questName, bool injured);

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
