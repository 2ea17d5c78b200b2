/*
 * Formats time spans as short texts with localised unit marks and reads the energy cooldown from
 * remote config. The marks live in one shared record that the getters fill on first use, so after
 * a language change the old marks stay until ReloadLanguage overwrites them.
 */
#include "core/helpers/TimeHelper.h"

#include "core/helpers/RemoteConfigSource.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/StaticState.h"
#include "platform/math/Numerics.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace game {

namespace {

struct UnitMarks {
    std::string day, hour, minute, second;
};

UnitMarks& Marks() { return platform::StaticState<UnitMarks>::Get(); }

// An empty mark counts as not loaded and is looked up again on the next call. The reference points
// into the shared record, so its text changes with ReloadLanguage.
const std::string& Cached(std::string& mark, const char* token) {
    if (mark.empty()) mark = LocalizationHelper::GetStringByToken(token);
    return mark;
}

}  // namespace

namespace TimeHelper {

platform::TimeSpan EnergyCooldownTime() {
    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    if (!source) return platform::TimeSpan::Zero();
    const std::optional<int32_t> seconds = source->EnergyRestoreCooldownSeconds();
    return seconds ? platform::TimeSpan::FromSeconds(*seconds) : platform::TimeSpan::Zero();
}

void ReloadLanguage() {
    UnitMarks& marks = Marks();
    marks.day = LocalizationHelper::GetStringByToken("gui/TimerDay");
    marks.hour = LocalizationHelper::GetStringByToken("gui/TimerHour");
    marks.minute = LocalizationHelper::GetStringByToken("gui/TimerMinute");
    marks.second = LocalizationHelper::GetStringByToken("gui/TimerSecond");
}

const std::string& ShortDay() { return Cached(Marks().day, "gui/TimerDay"); }
const std::string& ShortHour() { return Cached(Marks().hour, "gui/TimerHour"); }
const std::string& ShortMinute() { return Cached(Marks().minute, "gui/TimerMinute"); }
const std::string& ShortSecond() { return Cached(Marks().second, "gui/TimerSecond"); }

std::string FormattedDate(platform::TimeSpan time) {
    // Hours() is what remains after whole days: 53 hours print as 2 days and 5 hours.
    if (time.TotalHours() >= 24.0) return platform::Format("{0}{1} {2}{3}", time.Days(), ShortDay(), time.Hours(), ShortHour());
    if (time.TotalMinutes() >= 60.0)
        return platform::Format("{0}{1} {2}{3}", time.Hours(), ShortHour(), time.Minutes(), ShortMinute());
    // A negative span fails both tests above and ends here too.
    return platform::Format("{0:D2}{1} {2:D2}{3}", time.Minutes(), ShortMinute(), time.Seconds(), ShortSecond());
}

std::string FormattedDate(int64_t ticks) {
    return FormattedDate(platform::TimeSpan(ticks - platform::DateTime::Now().Ticks()));
}

std::string FormattedHours(double hours) {
    if (hours >= 1.0) return platform::ToString(hours, "G15") + ShortHour();
    // 0.375 hours is 22.5 minutes and gives 22; 0.995 hours is 59.7 and gives 60 minutes, not 1
    // hour.
    return platform::ToString(platform::RoundHalfEven(hours * 60.0)) + ShortMinute();
}

platform::TimeSpan ToTimespanFromSeconds(float time) {
    // Widened to double before scaling, so the product is not rounded to float first; 0.0625 s is
    // 62.5 ms and becomes 63.
    return platform::TimeSpan::FromMilliseconds(platform::RoundHalfAway(static_cast<double>(time) * 1000.0));
}

}  // namespace TimeHelper

}  // namespace game
