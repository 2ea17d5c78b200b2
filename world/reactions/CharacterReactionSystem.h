#pragma once
// Drives every character's own reactions from its reaction state: Play starts the reaction that
// was set, Idle waits a random while and then picks an ambient reaction, Terminated stops what
// ran and goes back to Idle. The type picked last is shared by all characters, so two characters
// in a row rarely do the same kind of thing.
//
// The finished handler is attached before a reaction starts, so one that ends inside Start (a
// dialogue whose partner is gone) still brings its character back to Idle.

#include <string>
#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"

namespace game {

class Contexts;
class IReaction;
class ReactionsManager;

class CharacterReactionSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    // Seconds an idle character without a collection waits before it is asked again.
    static constexpr float DefaultIdleDelay = 3.0f;
    // Seconds between checks while a character is busy, hidden or the scene is held up.
    static constexpr float RetryDelay = 1.5f;

    CharacterReactionSystem(platform::Ref<Contexts> contexts, platform::Ref<ReactionsManager> reactionsManager);
    ~CharacterReactionSystem() override;
    CharacterReactionSystem(const CharacterReactionSystem&) = delete;
    CharacterReactionSystem& operator=(const CharacterReactionSystem&) = delete;

    using ReactiveSystem::Execute;

    // Collects again, then sends every named character to Idle, which starts its idle routine.
    void Activate() override;

    // The type to play next: weighted among the collection's types other than the last one.
    ReactionType GetNextType(CharacterEntity* character);
    // A reaction of the type drawn by the shared chances of the available ones; none when the
    // character has none available or the draw falls past their sum.
    platform::Ref<IReaction> GetReaction(CharacterEntity* character, ReactionType type);
    // Free for an ambient reaction: not working, shown, nothing important running, no tutorial.
    bool CheckAvailable(CharacterEntity* character);

    ReactionType LastReactionType() const noexcept { return lastReactionType; }
    bool HasIdleRoutine(const std::string& name) const;

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    bool CanStartReaction(CharacterEntity* character);
    void StartReaction(CharacterEntity* character);
    void StartIdleReaction(CharacterEntity* character);
    void StopLastReaction(CharacterEntity* character);
    void StopIdleRoutine(const std::string& name);
    platform::Routine IdleCoroutine(CharacterEntity* character, int creationIndex);

    platform::Ref<Contexts> _contexts;
    ReactionType lastReactionType = ReactionType::None;
    platform::Ref<ReactionsManager> _reactionsManager;
    platform::Dictionary<std::string, platform::Coroutine> _idleCoroutines;
};

}  // namespace game
