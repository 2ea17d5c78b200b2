#pragma once
// A named player-data timer: the record held by a timer entity's Cooldown component and shared
// with the views that count it down. Its clock is the game clock's local time (DateTime::Now);
// the cooldown system raises its updates once a second and its completion.

#include <cstdint>
#include <string>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

// Typed timers; a typed timer's id is its member's name ("RestoreEnergy").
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
    // An unset timer: its end is 1970-01-01 00:00:00 UTC.
    explicit Cooldown(std::string id);
    Cooldown(std::string id, platform::DateTime end);
    // The end decoded from the packed date form.
    Cooldown(std::string id, int64_t dateData);

    const std::string& Id() const noexcept { return _id; }
    const platform::DateTime& DateTime() const noexcept { return _dateTime; }
    void set_DateTime(platform::DateTime end) { _dateTime = end; }

    // The length of the last started run, in hours.
    double Duration = 0;

    bool IsFreeze() const noexcept { return _isFreeze; }
    // While frozen: the time that was left when it was frozen.
    platform::TimeSpan FreezeTime() const noexcept { return _freezeTime; }
    // The end minus now; negative once ended.
    platform::TimeSpan LostTime() const;
    // Now minus the end; negative while running.
    platform::TimeSpan PassedTime() const;
    // Not frozen and now strictly after the end.
    bool IsComplete() const;

    void Freeze(platform::TimeSpan left);
    // Freezes with the time left now.
    void Freeze();
    // Runs on: the end becomes now plus the frozen remainder.
    void DeFreeze();
    // Unless frozen: refreshes the countdown text and raises OnTimerUpdate.
    void TimerUpdated();
    // The last countdown text.
    const std::string& ToString() const noexcept { return _dateTimeString; }

    // Raised with the cooldown by TimerUpdated.
    platform::Event<Cooldown&> OnTimerUpdate;
    // Raised by the cooldown system when the timer completes.
    platform::Event<> OnTimerComplete;

private:
    std::string _id;
    platform::DateTime _dateTime;
    bool _isFreeze = false;
    platform::TimeSpan _freezeTime;
    std::string _dateTimeString;
};

}  // namespace game
