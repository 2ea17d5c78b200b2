/*
 * Ties each resource tab to the player-data component behind it and runs the countdown label of
 * the energy tab. A tab answers with a component index and with the entity BalanceEntity yields
 * for the context's has, Replace and entity members of one resource. The energy tab also takes the
 * RestoreEnergy timer when enabled, subscribes to its entity and to the cooldown it holds, and
 * drops both when disabled. In between, cooldown updates rewrite the label, while completion and
 * newly added components decide whether it shows.
 */
#include "ui/hud/ResourceTabs.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataComponentsLookup.h"
#include "platform/scene/GameObject.h"
#include "core/contexts/PlayerBalance.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "services/player/EnergySystem.h"
#include "services/player/LevelUpSystem.h"

namespace game {

// The index here and the three members passed below have to name the same component, or the tab's
// index and its entity would stand for different resources. The same pairing holds for each tab
// that follows.
int32_t CoinsResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Coins; }
PlayerDataEntity* CoinsResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasCoins, &PlayerDataContext::ReplaceCoins, &PlayerDataContext::coinsEntity);
}

int32_t EnergyResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Energy; }
PlayerDataEntity* EnergyResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasEnergy, &PlayerDataContext::ReplaceEnergy, &PlayerDataContext::energyEntity);
}
float EnergyResourceTab::GetProgress() { return EnergySystem::GetEnergyProgress(); }

int32_t ExpResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Experience; }
PlayerDataEntity* ExpResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasExperience, &PlayerDataContext::ReplaceExperience,
                   &PlayerDataContext::experienceEntity);
}
float ExpResourceTab::GetProgress() { return LevelUpSystem::GetProgressCoeff(); }

int32_t GemResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Gems; }
PlayerDataEntity* GemResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasGems, &PlayerDataContext::ReplaceGems, &PlayerDataContext::gemsEntity);
}

int32_t LevelResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Level; }
PlayerDataEntity* LevelResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasLevel, &PlayerDataContext::ReplaceLevel, &PlayerDataContext::levelEntity);
}

int32_t SoulResourceTab::ComponentIndex() const { return PlayerDataComponentsLookup::Souls; }
PlayerDataEntity* SoulResourceTab::GetObservableEntity() {
    return BalanceEntity(&PlayerDataContext::hasSouls, &PlayerDataContext::ReplaceSouls, &PlayerDataContext::soulsEntity);
}

void EnergyResourceTab::OnEnableAction() {
    AResourceTab::OnEnableAction();
    PlayerDataContext* data = SharedPlayerData();
    // Leaving here keeps both timer fields null, so the later unsubscribe has nothing to undo.
    if (!data) return;
    _energyTimer = data->GetTimer(CooldownTypes::RestoreEnergy);
    _cooldown = _energyTimer->cooldown()->value;
    // The timer entity may hold no cooldown yet. The entity itself is still listened to below, so
    // one added later is noticed.
    if (_cooldown) {
        _cooldown->OnTimerUpdate += platform::Bind(this, &EnergyResourceTab::UpdateEnergyTimerCounter);
        _cooldown->OnTimerComplete += platform::Bind(this, &EnergyResourceTab::OnTimerComplete);
    }
    _energyTimer->OnComponentAdded += platform::Bind(this, &EnergyResourceTab::CooldownAddedHandler);
    // Sets the label's starting state directly, without waiting for an event: a running cooldown
    // shows it, a missing or completed one hides it.
    SetActiveTimer(_cooldown && !_cooldown->IsComplete());
}

void EnergyResourceTab::OnDisableAction() {
    AResourceTab::OnDisableAction();
    UnsubscribeTimer();
}

// Works on the stored pointers because the entity may hold another cooldown by now, and the
// handlers must come off the object they were put on. Clearing both fields makes a second call do
// nothing.
void EnergyResourceTab::UnsubscribeTimer() {
    if (_cooldown) {
        _cooldown->OnTimerUpdate -= platform::Bind(this, &EnergyResourceTab::UpdateEnergyTimerCounter);
        _cooldown->OnTimerComplete -= platform::Bind(this, &EnergyResourceTab::OnTimerComplete);
    }
    if (_energyTimer) _energyTimer->OnComponentAdded -= platform::Bind(this, &EnergyResourceTab::CooldownAddedHandler);
    _cooldown = nullptr;
    _energyTimer = nullptr;
}

void EnergyResourceTab::UpdateEnergyTimerCounter(Cooldown& cooldown) {
    if (!energyTimerCounter) return;
    // With 1 hour, 2 minutes and 5 seconds left the label reads 02:05.
    energyTimerCounter->set_text(cooldown.LostTime().Duration().ToString("mm\\:ss"));
}

void EnergyResourceTab::OnTimerComplete() { SetActiveTimer(false); }

void EnergyResourceTab::CooldownAddedHandler(platform::ecs::Entity* entity, int index,
                                             platform::ecs::IComponent* component) {
    (void)entity, (void)index, (void)component;
    // Additions that come without the cooldown-change flag leave the label as it is.
    if (!_energyTimer || !_energyTimer->isCooldownChange()) return;
    // The component may hold a new record by now: ask it, not the one subscribed to.
    const Cooldown* current = _energyTimer->hasCooldown() ? _energyTimer->cooldown()->value.get() : nullptr;
    SetActiveTimer(current && !current->IsComplete());
}

void EnergyResourceTab::SetActiveTimer(bool active) {
    if (energyTimerCounter) energyTimerCounter->gameObject()->SetActive(active);
}

void EnergyResourceTab::OnRemap(platform::ObjectRemap& remap) {
    // Only the label handle needs remapping: the copy constructor leaves the timer fields null,
    // and the copy fills them when it is enabled.
    AResourceTab::OnRemap(remap);
    remap.Remap(energyTimerCounter);
}

}  // namespace game
