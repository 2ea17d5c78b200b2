#pragma once
// The resource tab family of the top panel: one tab per player resource, each naming its type,
// the player-data component that holds it and that component's entity.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/hud/AResourceTab.h"

namespace platform {
class TextLabel;
}

namespace game {

class Cooldown;

class CoinsResourceTab final : public AResourceTab {
public:
    ResourceType Type() const override { return ResourceType::Coin; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
};

class EnergyResourceTab final : public AResourceTab {
public:
    // Shows the time left to the next energy restore while it runs.
    platform::Handle<platform::TextLabel> energyTimerCounter;

    ResourceType Type() const override { return ResourceType::Energy; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
    float GetProgress() override;

    // mm:ss of the cooldown's time left; hours are not shown.
    void UpdateEnergyTimerCounter(Cooldown& cooldown);
    void SetActiveTimer(bool active);

    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    EnergyResourceTab() = default;
    EnergyResourceTab(const EnergyResourceTab& o) : AResourceTab(o), energyTimerCounter(o.energyTimerCounter) {}

private:
    void OnTimerComplete();
    void CooldownAddedHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* component);
    void UnsubscribeTimer();
    // The timer entity of the RestoreEnergy cooldown while enabled.
    PlayerDataEntity* _energyTimer = nullptr;
    platform::Ref<Cooldown> _cooldown;
};

class ExpResourceTab final : public AResourceTab {
public:
    ResourceType Type() const override { return ResourceType::Experience; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
    float GetProgress() override;
};

class GemResourceTab final : public AResourceTab {
public:
    ResourceType Type() const override { return ResourceType::Gem; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
};

class LevelResourceTab final : public AResourceTab {
public:
    ResourceType Type() const override { return ResourceType::Level; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
};

class SoulResourceTab final : public AResourceTab {
public:
    ResourceType Type() const override { return ResourceType::Souls; }
    int32_t ComponentIndex() const override;
    PlayerDataEntity* GetObservableEntity() override;
};

}  // namespace game
