#pragma once
// Keeps the actor field "BuildingId" in step with the character's BuildingId component, so a
// minion saved at work finds its building again after a restart, and a minion let go carries
// no stale building into a later step.

#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CharacterBuildingSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    explicit CharacterBuildingSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CharacterEntity* entity) override;
    // The component's value, or "" once it is gone.
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
