/*
 * Ties each tab to one balance of the player data: subscribing hands the balance's entity and
 * component index to FollowComponent, GetActualCount reads the present value, and unsubscribing
 * stops the following. The energy tab also keeps the RestoreEnergy timer from OnStart to
 * OnDestroy, showing or hiding the timer object as cooldowns start and complete. The experience
 * tab has its own UpdateCount, which adds the level and the progress to the count. Missing player
 * data or a missing component reads as 0.
 */
#include "merge_ui/tabs/ResourceTabs.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/generated/PlayerDataComponentsLookup.h"
#include "platform/scene/GameObject.h"
#include "core/contexts/PlayerBalance.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "services/player/LevelUpSystem.h"

namespace game::BoardScreen {

void CoinsTab::SubscribeOnResourceCountChange() {
    FollowComponent(BalanceEntity(&PlayerDataContext::hasCoins, &PlayerDataContext::ReplaceCoins,
                            &PlayerDataContext::coinsEntity),
                    PlayerDataComponentsLookup::Coins);
}
int32_t CoinsTab::GetActualCount() {
    PlayerDataContext* data = SharedPlayerData();
    return data && data->hasCoins() ? data->coins()->value : 0;
}
void CoinsTab::UnsubscribeResourceCountChange() { StopFollowingComponent(); }

void GemTab::SubscribeOnResourceCountChange() {
    FollowComponent(BalanceEntity(&PlayerDataContext::hasGems, &PlayerDataContext::ReplaceGems,
                            &PlayerDataContext::gemsEntity),
                    PlayerDataComponentsLookup::Gems);
}
int32_t GemTab::GetActualCount() {
    PlayerDataContext* data = SharedPlayerData();
    return data && data->hasGems() ? data->gems()->value : 0;
}
void GemTab::UnsubscribeResourceCountChange() { StopFollowingComponent(); }

void EnergyTab::SubscribeOnResourceCountChange() {
    FollowComponent(BalanceEntity(&PlayerDataContext::hasEnergy, &PlayerDataContext::ReplaceEnergy,
                            &PlayerDataContext::energyEntity),
                    PlayerDataComponentsLookup::Energy);
}
int32_t EnergyTab::GetActualCount() {
    PlayerDataContext* data = SharedPlayerData();
    return data && data->hasEnergy() ? data->energy()->value : 0;
}
void EnergyTab::UnsubscribeResourceCountChange() { StopFollowingComponent(); }

// Attaches to the timer, shows its present state, then follows the balance and fills the counter.
// The last three calls run even without player data or a timer, so the tab still shows a count.
void EnergyTab::OnStart() {
    if (PlayerDataContext* data = SharedPlayerData()) {
        _timer = data->GetTimer(CooldownTypes::RestoreEnergy);
        // Stays null when the timer has no cooldown yet; the OnComponentAdded handler below can
        // still show the timer once one is added.
        _cooldown = _timer && _timer->hasCooldown() ? _timer->cooldown()->value : nullptr;
        if (_cooldown) {
            _cooldown->OnTimerUpdate += platform::Bind(this, &EnergyTab::UpdateEnergyText);
            // Fills the text at once, so it does not wait for the first update event.
            UpdateEnergyText(*_cooldown);
            _cooldown->OnTimerComplete += platform::Bind(this, &EnergyTab::TimerCompleteHandler);
        }
        if (_timer) _timer->OnComponentAdded += platform::Bind(this, &EnergyTab::CooldownAddedHandler);
    }
    ShowTimerWhileRunning();
    SubscribeOnResourceCountChange();
    UpdateCount();
}

void EnergyTab::OnDestroy() {
    // The cooldown and the timer entity hold handlers bound to this tab. Left in place, they could
    // be called after the tab is gone.
    DetachTimer();
    AResourceTab::OnDestroy();
}

void EnergyTab::OnRemap(platform::ObjectRemap& remap) {
    AResourceTab::OnRemap(remap);
    remap.Remap(_timerObj);
    remap.Remap(_timerText);
}

// Takes off the same object and method pairs that OnStart added, using the stored record because
// the component may hold another by now. Clearing both fields afterwards makes a second call do
// nothing.
void EnergyTab::DetachTimer() {
    if (_cooldown) {
        _cooldown->OnTimerUpdate -= platform::Bind(this, &EnergyTab::UpdateEnergyText);
        _cooldown->OnTimerComplete -= platform::Bind(this, &EnergyTab::TimerCompleteHandler);
    }
    if (_timer) _timer->OnComponentAdded -= platform::Bind(this, &EnergyTab::CooldownAddedHandler);
    _cooldown = nullptr;
    _timer = nullptr;
}

void EnergyTab::ToggleTimer(bool isOn) {
    if (_timerObj) _timerObj->SetActive(isOn);
}

void EnergyTab::UpdateEnergyText(Cooldown& cooldown) {
    // Duration removes the sign and mm is the minutes part, not the total: a span of minus 1 h 5
    // min 9 s shows as "05:09".
    if (_timerText) _timerText->set_text(cooldown.PassedTime().Duration().ToString("mm\\:ss"));
}

void EnergyTab::TimerCompleteHandler() { ToggleTimer(false); }

void EnergyTab::CooldownAddedHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* component) {
    (void)entity, (void)index, (void)component;
    // The arguments are not needed: the timer entity itself tells whether its cooldown changed,
    // and other additions leave the display alone.
    if (_timer && _timer->isCooldownChange()) ShowTimerWhileRunning();
}

void EnergyTab::ShowTimerWhileRunning() {
    // The component may hold a new record by now: ask it, not the one subscribed to.
    ToggleTimer(_timer && _timer->hasCooldown() && _timer->cooldown()->IsActual());
}

void ExperienceTab::OnRemap(platform::ObjectRemap& remap) {
    AResourceTab::OnRemap(remap);
    remap.Remap(_level);
}

void ExperienceTab::SubscribeOnResourceCountChange() {
    FollowComponent(BalanceEntity(&PlayerDataContext::hasExperience, &PlayerDataContext::ReplaceExperience,
                            &PlayerDataContext::experienceEntity),
                    PlayerDataComponentsLookup::Experience);
}
int32_t ExperienceTab::GetActualCount() {
    PlayerDataContext* data = SharedPlayerData();
    return data && data->hasExperience() ? data->experience()->Exp : 0;
}
void ExperienceTab::UnsubscribeResourceCountChange() { StopFollowingComponent(); }

// The counter shows ShownCount, which need not be the value GetActualCount returns, while level
// and progress are read afresh on each call. A player without a level shows 0, and the progress is
// updated even when both labels are unset.
void ExperienceTab::UpdateCount() {
    if (_counter) _counter->set_text(std::to_string(ShownCount()));
    if (_level) {
        PlayerDataContext* data = SharedPlayerData();
        _level->set_text(std::to_string(data && data->hasLevel() ? data->level()->value : 0));
    }
    UpdateProgress(LevelUpSystem::GetProgressCoeff());
}

}  // namespace game::BoardScreen
