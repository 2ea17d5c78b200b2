#pragma once
// The character context with its cache of characters by name: Init subscribes it to the Name
// group, TearDown empties and detaches it. Entities named before Init enter the cache when their
// Name is added or replaced again.

#include <string>

#include "core/IContextLifecycle.h"
#include "core/generated/CharacterContextBase.h"
#include "platform/base/Dictionary.h"
#include "platform/math/Vectors.h"

namespace game {

class CharacterContext : public CharacterContextBase, public IInitialbleContext, public ITearDownContext {
public:
    static constexpr const char* CacheNotInitedMessage = "Cache is not inited! Call Init() before using this method";

    CharacterContext() = default;
    ~CharacterContext() override;

    void Init() override;
    void TearDown() override;

    // The entity cached under the name, or none; logs an error when the cache is not initialised
    // and answers from what it holds.
    CharacterEntity* ById(const std::string& id);
    bool HasId(const std::string& id) const;
    // The first cached character, in cache order, whose State holds `state`; none when none does.
    CharacterEntity* ByState(Meta::Characters::State state) const;
    // The character under the player's control, or none.
    CharacterEntity* GetPlayer() const;

    bool cacheInited() const noexcept { return _cacheInited; }

protected:
    platform::Dictionary<std::string, CharacterEntity*> _values;
    bool _cacheInited = false;

private:
    using NameGroup = platform::ecs::Group<CharacterEntity>;
    void OnNameAdded(NameGroup* group, CharacterEntity* entity, int index, platform::ecs::IComponent* component);
    void OnNameRemoved(NameGroup* group, CharacterEntity* entity, int index, platform::ecs::IComponent* component);
    void OnNameUpdated(NameGroup* group, CharacterEntity* entity, int index, platform::ecs::IComponent* previous,
                       platform::ecs::IComponent* current);
    void Subscribe(bool on);

    bool subscribed_ = false;
};

// The rotation requests of a character entity beside the generated ReplaceRotation.
namespace CharacterEntityExtensions {
// Turns to face `direction` (angle -1).
void ReplaceRotationByDirection(CharacterEntity& entity, platform::Vector3 direction, float newDuration,
                                platform::Delegate<void()> newAction);
// Turns to `angle`, with a zero direction.
void ReplaceRotationByAngle(CharacterEntity& entity, float angle, float newDuration,
                            platform::Delegate<void()> newAction);
}  // namespace CharacterEntityExtensions

}  // namespace game
