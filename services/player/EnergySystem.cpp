/*
 * Keeps one refill timer running while the energy is below the cap and turns its end, however late
 * it is noticed, into energy points. The collector wakes the system on a changed energy or a
 * completed cooldown; Filter drops other timers' completions, and Execute passes an energy change
 * to CheckEnergy and a completion to CheckCooldown. CheckEnergy sets or clears the timer, while
 * CheckCooldown pays out a finished one. The timer itself holds the state: its end date, or
 * TimeHelper::DataConst when no refill is running.
 */
#include "services/player/EnergySystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/DataTypes.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/helpers/TimeHelper.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "services/time/ServerTime.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> EnergyCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector(
        {PlayerDataMatcher::AnyOf({PlayerDataMatcher::CooldownCompleted(), PlayerDataMatcher::Energy()}).Added()});
}

// The date DataConst stands for no refill, so a timer is cleared by setting it to that date rather
// than by removing it.
bool IsUnset(const Cooldown& cooldown) { return cooldown.DateTime() == TimeHelper::DataConst; }

}  // namespace

// The collector is built from contexts before the pointer is moved into the member, and a null
// pointer throws there. CheckEnergy comes last because it needs both _contexts and _timerId.
EnergySystem::EnergySystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(EnergyCollector(contexts)),
      _contexts(std::move(contexts)),
      _timerId(platform::EnumInfo<CooldownTypes>::ToString(CooldownTypes::RestoreEnergy)) {
    CheckEnergy();
}

// An entity with energy passes at once; a cooldown passes only when it is completed and carries
// this system's timer id, so other timers ending cause no check.
bool EnergySystem::Filter(PlayerDataEntity* entity) {
    if (entity->hasEnergy()) return true;
    if (!entity->isCooldownCompleted() || !entity->hasCooldown()) return false;
    const platform::Ref<Cooldown>& cooldown = entity->cooldown()->value;
    return cooldown && cooldown->Id() == _timerId;
}

void EnergySystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    for (PlayerDataEntity* entity : entities) {
        if (entity->hasEnergy())
            CheckEnergy();
        else
            CheckCooldown();
    }
}

// A true result also means the interval is above zero, which CheckCooldown relies on when it
// divides by it. Finding an interval rearms the warning, so losing it again is logged once more.
bool EnergySystem::HasInterval() {
    if (TimeHelper::EnergyCooldownTime() > platform::TimeSpan::Zero()) {
        _loggedNoInterval = false;
        return true;
    }
    // Without a merge configuration there is no interval to count whole intervals of.
    if (!_loggedNoInterval) {
        platform::Debug::LogWarning("EnergySystem: the energy refill interval is not set; no energy is refilled");
        _loggedNoInterval = true;
    }
    return false;
}

void EnergySystem::CheckEnergy() {
    PlayerDataContext& data = *_contexts->playerData();
    if (!data.hasEnergy()) return;
    const Cooldown& cooldown = *data.GetTimer(_timerId)->cooldown()->value;
    const bool unset = IsUnset(cooldown);
    if (data.energy()->value < Contexts::MaxEnergy) {
        // A refill already under way is not restarted, so spending more energy does not push its
        // end back. CheckCooldown leaves it alone until it is complete and does its own saving.
        if (!unset) {
            CheckCooldown();
            return;
        }
        if (!HasInterval()) return;
        data.SetTimer(_timerId, ServerTime::Now() + TimeHelper::EnergyCooldownTime());
    } else {
        // Full with no timer is the resting state; returning here avoids a save when nothing has
        // changed.
        if (unset) return;
        data.SetTimer(_timerId, TimeHelper::DataConst);
    }
    data.Save(DataTypes::Resources);
}

void EnergySystem::CheckCooldown() {
    PlayerDataContext& data = *_contexts->playerData();
    // Keep our own reference: replacing the energy below runs this system again.
    const platform::Ref<Cooldown> cooldown = data.GetTimer(_timerId)->cooldown()->value;
    // The unset test makes a second call harmless: once the timer has been cleared, the same
    // refill cannot be granted twice.
    if (!cooldown || IsUnset(*cooldown) || !cooldown->IsComplete()) return;
    if (data.hasEnergy() && data.energy()->value < Contexts::MaxEnergy) {
        // A refill that ended while no interval is known stays as it is until one is.
        if (!HasInterval()) return;
        const int64_t overtime = (ServerTime::Now() - cooldown->DateTime()).Ticks();
        const int64_t interval = TimeHelper::EnergyCooldownTime().Ticks();
        // The finished refill counts as one, plus each whole interval since. With a 10 minute
        // interval that ended 25 minutes ago, 25 / 10 gives 2, plus 1 makes 3 points. The max
        // keeps a negative overtime from taking points away.
        const int64_t intervals = std::max<int64_t>(0, overtime / interval) + 1;
        const int64_t energy = std::min<int64_t>(data.energy()->value + intervals, Contexts::MaxEnergy);
        // Cleared first: the replaced energy checks again at once and must see no refill running.
        data.SetTimer(_timerId, TimeHelper::DataConst);
        // The cast cannot overflow, since the sum was made in 64 bits and cut to MaxEnergy.
        data.ReplaceEnergy(static_cast<int32_t>(energy));
    } else {
        // The energy is full or absent, so the finished refill grants nothing and is only cleared.
        data.SetTimer(_timerId, TimeHelper::DataConst);
    }
    data.Save(DataTypes::Resources);
}

float EnergySystem::GetEnergyProgress() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? GetEnergyProgress(*contexts) : 0.0f;
}

// Missing energy counts as 0, and energy above the cap still gives 1. Both numbers become floats
// before the division, as 3 / 5 in integers would give 0 instead of 0.6.
float EnergySystem::GetEnergyProgress(Contexts& contexts) {
    PlayerDataContext& data = *contexts.playerData();
    PlayerDataEntity* infinite = data.GetTimer(CooldownTypes::InfiniteEnergy);
    const auto& cooldown = infinite->cooldown()->value;
    if (cooldown && !cooldown->IsComplete()) return 1.0f;
    const int32_t energy = data.hasEnergy() ? data.energy()->value : 0;
    return std::min(1.0f, static_cast<float>(energy) / static_cast<float>(Contexts::MaxEnergy));
}

}  // namespace game
