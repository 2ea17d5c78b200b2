#pragma once
// Refills the player's energy over time: below the cap one point comes back per refill interval,
// timed by the RestoreEnergy cooldown, also for the time the game was closed. Raised when the
// energy changes and when that cooldown completes.

#include <string>
#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class EnergySystem : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    // Checks the energy at once, so time spent away is granted on construction.
    explicit EnergySystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;
    // Starts a refill below the cap, clears one at or above it, or completes one that has ended.
    void CheckEnergy();
    // Grants one point plus one per whole interval past the end (up to the cap) once the refill
    // has ended, then clears it.
    void CheckCooldown();

    const std::string& timerId() const noexcept { return _timerId; }

    // 1 while the infinite-energy cooldown runs; otherwise energy / MaxEnergy, at most 1.
    static float GetEnergyProgress();
    static float GetEnergyProgress(Contexts& contexts);

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    // The refill interval is usable; logs once while it is not.
    bool HasInterval();

    platform::Ref<Contexts> _contexts;
    std::string _timerId;
    bool _loggedNoInterval = false;
};

}  // namespace game
