#pragma once
// Carries out the navigation orders written into character entities: a NavigationAction with a
// Position (move) or a Rotation (turn), or a Stop. Instant moves of all characters run one at a
// time, in order; every finished move saves the character's position into its actor row. When
// the location starts, the heroine is placed (once the characters' views have loaded, when they
// come later): at the exit she arrived through (then she walks in), else at the start of the
// location's quest.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/characters/CharacterTypes.h"
#include "core/generated/CharacterEntity.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/math/Vectors.h"

namespace game {

class Contexts;

class CharacterNavigationSystem : public platform::ecs::ReactiveSystem<CharacterEntity>,
                                  public platform::ecs::IInitializeSystem {
public:
    // `sceneName`: the scene that owns the loop, written into the heroine's Scene.
    CharacterNavigationSystem(platform::Ref<Contexts> contexts, std::string sceneName);
    ~CharacterNavigationSystem() override;

    using ReactiveSystem::Execute;

    void Initialize() override;

    // Writes the position as vector text, "(1.50, -2.00, 0.00)", into the actor's "Position".
    static void SaveCharacterPosition(CharacterEntity* character, platform::Vector3 position);

    // How many instant moves wait or run; 0 once a frame's instant moves are done.
    size_t queuedInstantMoves() const noexcept;

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    struct Queue;

    void HandleMove(CharacterEntity* entity);
    void StartPlayer(CharacterEntity* player);
    void PlacePlayer(CharacterEntity* player);

    platform::Ref<Contexts> _contexts;
    std::string _navigationScene;
    // Shared with pending completions, which outlive the system when a walk ends after the loop
    // has gone; they find it expired then.
    std::shared_ptr<Queue> _queue;
    // Set while the heroine's placement waits for the characters' views.
    platform::Delegate<void()> _placeWhenLoaded;
};

}  // namespace game
