#pragma once
// Loads the view of every character whose Load request is added or replaced while not loaded,
// such as a character a sequence spawns after the location has been set up.

#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class ReactionsManager;

class LoadCharacterSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    LoadCharacterSystem(platform::Ref<Contexts> contexts, platform::Ref<ReactionsManager> reactionsManager);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Ref<ReactionsManager> _reactionsManager;
};

}  // namespace game
