#pragma once
// Places and removes navigation block points: obstacle objects on the navigation mesh, kept in
// groups by id. An entity with a NavBlockPoint becomes one point of its group; an entity with a
// ClearBlockNavigation removes a group ("" removes every group) and is destroyed with it.
// Block points are not saved.

#include <string>
#include <vector>

#include "core/generated/CharacterEntity.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class NavigationBlockSystem : public platform::ecs::ReactiveSystem<CharacterEntity> {
public:
    explicit NavigationBlockSystem(platform::Ref<Contexts> contexts);
    ~NavigationBlockSystem() override;

    using ReactiveSystem::Execute;

    // Makes the entity's block-point object at its position and files the entity under its group.
    void AddPoint(CharacterEntity* entity);
    // "" clears every group; an id not held does nothing.
    void ClearGroup(const std::string& groupId);
    // Destroys the group's objects and entities; the group's list stays until ClearGroup drops it.
    void ClearGroupById(const std::string& groupId);

    // The entities of every group, by group id (read-only view for callers and tests).
    const platform::Dictionary<std::string, std::vector<CharacterEntity*>>& points() const noexcept { return _points; }

protected:
    bool Filter(CharacterEntity* entity) override;
    void Execute(std::vector<CharacterEntity*>& entities) override;

private:
    void Forget(CharacterEntity* entity);

    platform::Ref<Contexts> _contexts;
    // The entities are retained (owner: the map) while listed, so a point destroyed elsewhere is never confused
    // with a new entity that reuses its slot.
    platform::Dictionary<std::string, std::vector<CharacterEntity*>> _points;
};

}  // namespace game
