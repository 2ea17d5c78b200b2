/*
 * Keeps a timer as the moment it ends, so the time left, the time passed and completion are worked
 * out against the clock at each call. Freezing stores the remainder as a span beside the end, and
 * unfreezing turns that span back into an end.
 */
#include "core/data/Cooldown.h"

#include <utility>

#include "core/data/CooldownComponent.h"
#include "core/data/TimerData.h"
#include "core/helpers/TimeHelper.h"

namespace game {

namespace {
platform::DateTime Now() { return platform::DateTime::Now(); }
}  // namespace

Cooldown::Cooldown(std::string id) : Cooldown(std::move(id), TimeHelper::DataConst) {}

Cooldown::Cooldown(std::string id, platform::DateTime end) : _id(std::move(id)), _dateTime(end) {}

Cooldown::Cooldown(std::string id, int64_t dateData)
    : Cooldown(std::move(id), platform::DateTime::FromBinary(dateData)) {}

platform::TimeSpan Cooldown::LostTime() const { return _dateTime - Now(); }

platform::TimeSpan Cooldown::PassedTime() const { return Now() - _dateTime; }

bool Cooldown::IsComplete() const { return !_isFreeze && Now() > _dateTime; }

// The stored end stays as it was, so while frozen the remainder is in FreezeTime, and LostTime
// goes on shrinking.
void Cooldown::Freeze(platform::TimeSpan left) {
    _isFreeze = true;
    _freezeTime = left;
}

void Cooldown::Freeze() { Freeze(LostTime()); }

void Cooldown::DeFreeze() {
    _isFreeze = false;
    const platform::DateTime now = Now();
    // A remainder past either end of the calendar stops there rather than failing.
    const int64_t ticks = _freezeTime.Ticks();
    // Subtracting keeps the test itself from overflowing: with now 100 ticks before MaxTicks, a
    // remainder of 150 exceeds 100 and the end becomes MaxTicks.
    if (ticks > platform::DateTime::MaxTicks - now.Ticks()) _dateTime = platform::DateTime(platform::DateTime::MaxTicks, now.Kind());
    else if (ticks < -now.Ticks()) _dateTime = platform::DateTime(0, now.Kind());
    else _dateTime = now + _freezeTime;
}

void Cooldown::TimerUpdated() {
    if (_isFreeze) return;
    // Set before the event, so that a listener reading ToString gets the new text.
    _dateTimeString = TimeHelper::FormattedDate(_dateTime - Now());
    OnTimerUpdate.Invoke(*this);
}

TimerData::TimerData(const Cooldown& cooldown)
    : id(cooldown.Id()),
      value(cooldown.DateTime().ToBinary()),
      isFreeze(cooldown.IsFreeze()),
      freezeTimestamp(cooldown.FreezeTime().TotalMilliseconds()),
      duration(cooldown.Duration) {}

}  // namespace game

namespace game::Data::Common {

bool CooldownComponent::IsDefault() const { return value && value->DateTime() == TimeHelper::DataConst; }

// A frozen timer counts as running, since IsComplete is false while frozen.
bool CooldownComponent::IsActual() const { return value && !value->IsComplete(); }

}  // namespace game::Data::Common
