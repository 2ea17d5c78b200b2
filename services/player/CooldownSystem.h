#pragma once
// Ticks every running cooldown of the player data: refreshes its countdown text once a second
// and marks its entity completed once its end time has passed. Changes of an end time reach it
// through the entity's CooldownChange flag, which it clears once handled.

#include <string>
#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/rx/Disposable.h"

namespace game {

class Contexts;

class CooldownSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    // Rescans every cooldown at once (Initialize).
    explicit CooldownSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    // Drops any subscription of each cooldown entity, then checks it anew.
    void Initialize();
    // A complete cooldown is flagged completed and loses its subscription; a running one loses
    // the flag and gets a fresh subscription. The change flag is cleared either way.
    void CheckCooldown(PlayerDataEntity* entity);
    // Brings the countdown text up to date and starts the one-second subscription, replacing one
    // the same id already has.
    void AddCooldown(PlayerDataEntity* entity);
    // Disposes and forgets the subscription of the entity's cooldown id, when there is one.
    void RemoveCooldown(PlayerDataEntity* entity);

    // Parallel lists: _timersIds[i] is the cooldown id whose subscription is _timers[i]; an id
    // is listed at most once. A finished subscription stays until its id is added or removed.
    const std::vector<platform::Ref<platform::IDisposable>>& timers() const noexcept { return _timers; }
    const std::vector<std::string>& timersIds() const noexcept { return _timersIds; }

protected:
    bool Filter(PlayerDataEntity* entity) override { return entity->isCooldownChange(); }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    std::vector<platform::Ref<platform::IDisposable>> _timers;
    std::vector<std::string> _timersIds;
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
