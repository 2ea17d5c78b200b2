// Countdown and hours texts, the unit marks and the energy restore period.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/helpers/RemoteConfigSource.h"
#include "core/helpers/TimeHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/StaticState.h"
#include "platform/harness/TestRuntime.h"

using namespace game;
using platform::TimeSpan;

namespace {

// Runs TimeHelper's texts, unit marks and span helpers against fixed inputs and compares exact
// results. Before each test the fixture writes four one-letter marks into the default term table,
// because the expected texts such as "2d 5h" are built from them. After it the static registry is
// reset, so that terms, cached marks and the config source set by one test do not leak into the
// next. The runtime member is built before SetUp and destroyed after TearDown, so it is still
// alive during the reset.
class TimeHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& terms = LocalizationHelper::DefaultTermTable();
        terms.Set("gui/TimerDay", "d");
        terms.Set("gui/TimerHour", "h");
        terms.Set("gui/TimerMinute", "m");
        terms.Set("gui/TimerSecond", "s");
    }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
    platform::harness::TestRuntime runtime;  // the clock and a clean start
};

TimeSpan Span(int days, int hours, int minutes, int seconds) { return TimeSpan(days, hours, minutes, seconds); }

TEST_F(TimeHelperTest, FormattedDateChoosesTheUnitsBySize) {
    // The rows sit on both sides of the day and hour limits. Smaller units are dropped, not
    // rounded: 2 days 5:59 gives "2d 5h" and 23:59:59 gives "23h 59m". Only the minute and second
    // form pads to two digits, and a negative span puts the sign on both of its parts.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {Span(1, 0, 0, 0), "1d 0h"},
        {Span(2, 5, 59, 0), "2d 5h"},
        {Span(0, 23, 59, 59), "23h 59m"},
        {Span(0, 1, 0, 0), "1h 0m"},
        {Span(0, 0, 59, 5), "59m 05s"},
        {Span(0, 0, 0, 9), "00m 09s"},
        {Span(0, 0, 0, 0), "00m 00s"},
        {-Span(0, 0, 5, 30), "-05m -30s"},
        // A negative span never reaches the hour form: only its minutes within the hour show.
        {-Span(0, 2, 5, 3), "-05m -03s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::FormattedDate(c.span), c.text) << c.span.ToString();
}

TEST_F(TimeHelperTest, FormattedDateOfAMomentCountsFromTheLocalNow) {
    // The exact texts need the clock to read the same here and inside FormattedDate; one second
    // gone by would turn "01m 30s" into "01m 29s".
    const int64_t now = platform::DateTime::Now().Ticks();
    EXPECT_EQ(TimeHelper::FormattedDate(now + TimeSpan(0, 1, 30).Ticks()), "01m 30s");
    EXPECT_EQ(TimeHelper::FormattedDate(now + TimeSpan(3, 2, 0, 0).Ticks()), "3d 2h");
}

TEST_F(TimeHelperTest, FormattedHoursUsesMinutesBelowAnHourRoundingHalvesToEven) {
    // 2.5 minutes gives "2m" and 3.5 gives "4m", where rounding halves up would give "3m" for the
    // first. From one hour on the number is shown without trailing zeros and is not split into
    // days, hence "26h".
    const struct {
        double hours;
        const char* text;
    } cases[] = {
        {2.25 / 60.0, "2m"}, {2.5 / 60.0, "2m"}, {3.5 / 60.0, "4m"}, {0.0, "0m"},
        {1.5, "1.5h"},       {1.0, "1h"},       {26.0, "26h"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::FormattedHours(c.hours), c.text) << c.hours;
}

TEST_F(TimeHelperTest, MarksAreCachedUntilTheLanguageIsReloaded) {
    EXPECT_EQ(TimeHelper::ShortDay(), "d");
    LocalizationHelper::DefaultTermTable().Set("gui/TimerDay", "T");
    // ShortSecond has not been read yet in this test, so its new text is checked only after the
    // reload.
    LocalizationHelper::DefaultTermTable().Set("gui/TimerSecond", "S");
    EXPECT_EQ(TimeHelper::ShortDay(), "d") << "kept from the first read";
    TimeHelper::ReloadLanguage();
    EXPECT_EQ(TimeHelper::ShortDay(), "T");
    EXPECT_EQ(TimeHelper::ShortSecond(), "S");
}

// Gives a fixed cooldown; an empty optional plays the part of a table that is not loaded.
class FakeConfigs final : public IRemoteConfigSource {
public:
    explicit FakeConfigs(std::optional<int32_t> seconds) : seconds_(seconds) {}
    std::optional<int32_t> EnergyRestoreCooldownSeconds() const override { return seconds_; }

private:
    std::optional<int32_t> seconds_;
};

TEST_F(TimeHelperTest, EnergyCooldownIsZeroUntilTheMergeTableIsLoaded) {
    EXPECT_EQ(TimeHelper::EnergyCooldownTime(), TimeSpan::Zero());
    // Three states are told apart: no source set, a source without a value, and a source with 150
    // seconds. The first two both give zero, so callers cannot tell them from each other by the
    // result.
    RemoteConfigSource::Set(platform::MakeRef<FakeConfigs>(std::nullopt));
    EXPECT_EQ(TimeHelper::EnergyCooldownTime(), TimeSpan::Zero());
    RemoteConfigSource::Set(platform::MakeRef<FakeConfigs>(150));
    EXPECT_EQ(TimeHelper::EnergyCooldownTime(), TimeSpan(0, 2, 30));
}

TEST_F(TimeHelperTest, ConstantsAndSecondsToSpan) {
    EXPECT_EQ(TimeHelper::DataConst.Ticks(), platform::DateTime::UnixEpochTicks);
    EXPECT_EQ(TimeHelper::DataConst.Kind(), platform::DateTimeKind::Utc);
    EXPECT_EQ(TimeHelper::DataConstNoUTC.Kind(), platform::DateTimeKind::Unspecified);
    // The form with three arguments takes hours, minutes and seconds, so this is half an hour.
    EXPECT_EQ(TimeHelper::LiveCooldownTime, TimeSpan(0, 30, 0));
    EXPECT_EQ(TimeHelper::ToTimespanFromSeconds(1.5f), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeHelper::ToTimespanFromSeconds(-1.25f), TimeSpan::FromMilliseconds(-1250));
    // Seconds are rounded to whole milliseconds: 0.4 ms falls to zero, while 0.6 ms below rises to
    // 1 ms.
    EXPECT_EQ(TimeHelper::ToTimespanFromSeconds(0.0004f), TimeSpan::Zero());
    EXPECT_EQ(TimeHelper::ToTimespanFromSeconds(0.0006f), TimeSpan::FromMilliseconds(1));
}

}  // namespace
