#pragma once
// The board screen's four counters: coins, gems, energy with its refill timer, and experience
// with the player level.

#include <cstdint>

#include "merge_ui/tabs/AResourceTab.h"

namespace platform {
class GameObject;
}

namespace game {
class Cooldown;
}

namespace game::BoardScreen {

class CoinsTab : public AResourceTab {
public:
    void SubscribeOnResourceCountChange() override;
    int32_t GetActualCount() override;
    void UnsubscribeResourceCountChange() override;
};

class GemTab : public AResourceTab {
public:
    void SubscribeOnResourceCountChange() override;
    int32_t GetActualCount() override;
    void UnsubscribeResourceCountChange() override;
};

class EnergyTab : public AResourceTab {
public:
    platform::Handle<platform::GameObject> _timerObj;
    platform::Handle<platform::TextLabel> _timerText;

    void OnStart() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void SubscribeOnResourceCountChange() override;
    int32_t GetActualCount() override;
    void UnsubscribeResourceCountChange() override;

    void ToggleTimer(bool isOn);
    // Minutes and seconds of the time left, two digits each; hours and the sign are dropped.
    void UpdateEnergyText(Cooldown& cooldown);
    // The "RestoreEnergy" timer entity, once started.
    PlayerDataEntity* Timer() const { return _timer; }

private:
    void TimerCompleteHandler();
    void CooldownAddedHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* component);
    void ShowTimerWhileRunning();
    void DetachTimer();

    PlayerDataEntity* _timer = nullptr;
    // The record subscribed to; a replaced cooldown component may hold a new one.
    platform::Ref<Cooldown> _cooldown;
};

class ExperienceTab : public AResourceTab {
public:
    platform::Handle<platform::TextLabel> _level;

    void OnRemap(platform::ObjectRemap& remap) override;
    void SubscribeOnResourceCountChange() override;
    void UpdateCount() override;
    int32_t GetActualCount() override;
    void UnsubscribeResourceCountChange() override;
};

}  // namespace game::BoardScreen
