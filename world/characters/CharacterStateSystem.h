#pragma once
// Makes the world follow each change of a character's State: the animator trigger of the state,
// stopping the character's reactions, showing a minion that leaves its building, snapping the
// character back onto the navigation mesh and writing the state's name into the actor's "State".
// It never chooses a state itself.

#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class CharacterStateSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    explicit CharacterStateSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Reactivates collecting, then replaces every named character's State with an identical one,
    // so that the next run plays each state again (animations and visibility come back).
    void Activate() override;

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    void ToIdle(CharacterEntity* entity, Meta::Characters::State lastState);

    platform::Ref<Contexts> _contexts;
    std::vector<CharacterEntity*> activateBuffer_;
};

}  // namespace game
