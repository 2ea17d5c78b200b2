#pragma once
// A player-data timer: the record held by a timer entity's Cooldown component and shared with
// the views that count it down. The cooldown system drives its events; this is its least form.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

enum class CooldownTypes : int32_t {
    DailyBonus = 6,
    RestoreEnergy = 9,
    InfiniteEnergy = 10,
    EnergyOfferProgressionReset = 11,
    DailyTasks = 12,
    OneTimeSpawnerCurrent = 13,
    OneTimeSpawnerCooldown = 14,
};
PLATFORM_ENUM(CooldownTypes, DailyBonus, RestoreEnergy, InfiniteEnergy, EnergyOfferProgressionReset, DailyTasks,
              OneTimeSpawnerCurrent, OneTimeSpawnerCooldown)

class Cooldown {
public:
    std::string id;
    // The end time, on the game clock (DateTime::Now).
    platform::DateTime dateTime;
    platform::TimeSpan Duration;
    bool frozen = false;

    // Raised with the cooldown each time the cooldown system updates it (once a second).
    platform::Event<Cooldown&> OnTimerUpdate;
    platform::Event<> OnTimerComplete;

    // Not frozen and the game clock is past the end time.
    bool IsComplete() const { return !frozen && platform::DateTime::Now() > dateTime; }
    // Now minus the end time; negative while running.
    platform::TimeSpan PassedTime() const { return platform::DateTime::Now().Subtract(dateTime); }
    // The end time minus now.
    platform::TimeSpan LostTime() const { return dateTime.Subtract(platform::DateTime::Now()); }
};

}  // namespace game
