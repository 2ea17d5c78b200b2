#pragma once
// The systems that drive the shop from the scene loops: making it once the server time and the
// shop table are known, redrawing its blocks when coins or gems change, and disposing it with
// the location scene.

#include <vector>

#include "core/generated/NetworkEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

// Makes the shop at initialise time when the server time and the shop table are both there,
// else when the first server time arrives. Puts the shop's block factory in place when the
// player data has none.
class InitializeShopSystem final : public platform::ecs::ReactiveSystem<NetworkEntity>,
                                   public platform::ecs::IInitializeSystem {
public:
    explicit InitializeShopSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;
    void Initialize() override;

protected:
    bool Filter(NetworkEntity* entity) override;
    void Execute(std::vector<NetworkEntity*>& entities) override;

private:
    bool CanInitialize();
    platform::Ref<Contexts> _contexts;
};

// Any change of coins or gems redraws every block once.
class RefreshShopSystem final : public platform::ecs::ReactiveSystem<PlayerDataEntity> {
public:
    explicit RefreshShopSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(PlayerDataEntity*) override { return true; }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

// Disposes the shop when the loop's scene is torn down.
class DisposeShopSystem final : public platform::ecs::ITearDownSystem {
public:
    explicit DisposeShopSystem(platform::Ref<Contexts> contexts);
    void TearDown() override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
