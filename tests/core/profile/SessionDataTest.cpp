// The session record: session counts by calendar day, the non-payer draw, the energy-for-ad
// permission and watch limit, and what the save keeps of it.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/data/SessionData.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/random/EngineRandom.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"

using game::SessionData;
using platform::DateTime;
using platform::TimeSpan;
namespace WallClock = platform::WallClock;
namespace EngineRandom = platform::EngineRandom;

namespace {

const DateTime Start(2026, 3, 10, 12, 0, 0);

class SessionDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::Set(Start);
        SessionData::SetEnergyAdPreloader([this] { ++preloads; });
    }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    static void Days(double days) { WallClock::Jump(TimeSpan::FromDays(days)); }
    static void Minutes(double minutes) { WallClock::Jump(TimeSpan::FromMinutes(minutes)); }
    static int64_t Now() { return DateTime::Now().Ticks(); }

    int preloads = 0;
};

TEST_F(SessionDataTest, SessionsAreCountedPerCalendarDay) {
    auto data = SessionData::Default();
    EXPECT_EQ(data->FirstLaunchDate, Now());
    data->TrackSession();
    EXPECT_EQ(data->SessionNumber, 1);
    EXPECT_EQ(data->LastSessionDate, Now());
    EXPECT_EQ(data->CurrentSessionDate, Now());
    EXPECT_EQ(data->SessionTodayNumber, 1);
    EXPECT_EQ(data->FirstLaunchDate, Now());

    const int64_t first = Now();
    WallClock::Jump(TimeSpan::FromHours(11.5));  // 23:30, the same day
    data->TrackSession();
    EXPECT_EQ(data->SessionNumber, 2);
    EXPECT_EQ(data->LastSessionDate, first);
    EXPECT_EQ(data->CurrentSessionDate, Now());
    EXPECT_EQ(data->SessionTodayNumber, 2);

    Minutes(40);  // 00:10 on the next day
    data->TrackSession();
    EXPECT_EQ(data->SessionNumber, 3);
    EXPECT_EQ(data->SessionTodayNumber, 1);

    // A record read from an old file without a first launch gets one at its next session.
    SessionData old;
    old.TrackSession();
    EXPECT_EQ(old.FirstLaunchDate, Now());
}

TEST_F(SessionDataTest, NonPayerChanceGrowsWithTheDaysSinceTheLastPurchase) {
    struct Case {
        double days;
        bool purchased;  // else the days count from the first launch
        float chance;
    };
    const Case cases[] = {
        {1, true, 0},     {2, true, 0},     {2.5, true, 0.25f}, {4, true, 0.25f}, {6.5, true, 0.5f},
        {10, true, 0.5f}, {13.5, true, 0.75f}, {20, true, 0.75f}, {1, false, 0},  {4, false, 0.25f},
        {20, false, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, purchased " << c.purchased);
        const auto make = [&] {
            SessionData data;
            if (c.purchased) {
                data.FirstLaunchDate = Now() - TimeSpan::FromDays(100).Ticks();
                data.LastPurchaseDate = Now() - TimeSpan::FromDays(c.days).Ticks();
            } else {
                data.FirstLaunchDate = Now() - TimeSpan::FromDays(c.days).Ticks();
            }
            return data;
        };
        // A draw equal to the chance marks; a draw just above does not; a zero chance never
        // marks, not even on a zero draw.
        SessionData at = make();
        EngineRandom::ForceFloat(c.chance);
        at.TryMarkAsNonPayer();
        EXPECT_EQ(at.IsMarkedAsNonPayer, c.chance > 0);
        SessionData above = make();
        EngineRandom::ForceFloat(std::nextafter(c.chance, 1.0f));
        above.TryMarkAsNonPayer();
        EXPECT_FALSE(above.IsMarkedAsNonPayer);
        EXPECT_EQ(EngineRandom::PendingForced(), 0);

        // Over a seeded stream the share of marked players matches the chance.
        EngineRandom::InitState(17);
        int marked = 0;
        constexpr int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            SessionData data = make();
            data.TryMarkAsNonPayer();
            marked += data.IsMarkedAsNonPayer ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(marked) / draws, c.chance, 0.03);
    }
}

TEST_F(SessionDataTest, MarkStaysUntilAPurchaseAndTheDrawRestartsFromIt) {
    SessionData data = *SessionData::Default();
    Days(20);
    EngineRandom::ForceFloat(0.7f);
    data.TrackSession();
    ASSERT_TRUE(data.IsMarkedAsNonPayer);

    // A marked player takes no more draws.
    EngineRandom::ForceFloat(1.0f);
    data.TrackSession();
    EXPECT_TRUE(data.IsMarkedAsNonPayer);
    EXPECT_EQ(EngineRandom::PendingForced(), 1);
    EngineRandom::ClearForced();

    data.UpdateLastPurchaseDate();
    EXPECT_FALSE(data.IsMarkedAsNonPayer);
    EXPECT_TRUE(data.HasAnyPurchase());
    EXPECT_FLOAT_EQ(data.DaysFromLastPurchase(), 0);
    Days(1);
    EngineRandom::ForceFloat(0.0f);
    data.TrackSession();
    EXPECT_FALSE(data.IsMarkedAsNonPayer);
    Days(3);  // four days after the purchase: a quarter
    EngineRandom::ForceFloat(0.25f);
    data.TrackSession();
    EXPECT_TRUE(data.IsMarkedAsNonPayer);
}

TEST_F(SessionDataTest, EnergyForAdsOpensThreeDaysAfterTheLastPurchaseOrTheFirstLaunch) {
    auto data = SessionData::Default();
    data->TrackSession();
    EXPECT_FALSE(data->CanOfferEnergyForAdWatch);
    Days(2.5);
    data->TrackSession();
    EXPECT_FALSE(data->CanOfferEnergyForAdWatch);
    EXPECT_EQ(preloads, 0);
    Days(0.5);
    // Three days have passed, but only the next session start opens it.
    EXPECT_FALSE(data->CanOfferEnergyForAdWatch);
    data->TrackSession();
    EXPECT_TRUE(data->CanOfferEnergyForAdWatch);
    EXPECT_EQ(preloads, 1);

    // Once on it stays on, a new purchase notwithstanding, and every session preloads the ad.
    data->UpdateLastPurchaseDate();
    data->TrackSession();
    EXPECT_TRUE(data->CanOfferEnergyForAdWatch);
    EXPECT_EQ(preloads, 2);

    // A buyer waits three days from the purchase, whatever the first launch.
    SessionData buyer;
    buyer.FirstLaunchDate = Now() - TimeSpan::FromDays(30).Ticks();
    buyer.LastPurchaseDate = Now() - TimeSpan::FromDays(2).Ticks();
    buyer.TrackSession();
    EXPECT_FALSE(buyer.CanOfferEnergyForAdWatch);

    // Without an ads service nothing is asked and nothing fails.
    SessionData::SetEnergyAdPreloader({});
    data->TrackSession();
    EXPECT_EQ(preloads, 2);
}

TEST_F(SessionDataTest, ThirdWatchWithinTenMinutesPausesTheOfferForTwentyFiveMinutes) {
    struct Case {
        const char* name;
        std::vector<double> minutes;  // when each watch happens
        std::optional<double> pausedUntil;
    };
    const Case cases[] = {
        {"0, 4, 9", {0, 4, 9}, 34},
        {"0, 4, 10: the first is exactly ten minutes old", {0, 4, 10}, 35},
        {"0, 4, 11", {0, 4, 11}, std::nullopt},
        {"two watches", {0, 1}, std::nullopt},
        // The fourth watch drops the first before the test: 4, 11, 12 are within ten minutes.
        {"0, 4, 11, 12", {0, 4, 11, 12}, 37},
        {"0, 4, 11, 20", {0, 4, 11, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallClock::Set(Start);
        SessionData data;
        double at = 0;
        for (double m : c.minutes) {
            Minutes(m - at);
            at = m;
            data.TrackRestoreEnergyAdWatch();
        }
        EXPECT_LE(data.EnergyRestoreWatches.size(), 3u);
        EXPECT_EQ(data.EnergyRestoreWatches.back(), DateTime::Now());
        if (c.pausedUntil) EXPECT_EQ(data.RestoreEnergyPause, Start.AddMinutes(*c.pausedUntil));
        else EXPECT_EQ(data.RestoreEnergyPause, DateTime::MinValue());
    }
}

TEST_F(SessionDataTest, DayCountsAndTheSavedForm) {
    SessionData empty;
    EXPECT_FLOAT_EQ(empty.DaysFromLastPurchase(), -1);
    EXPECT_FLOAT_EQ(empty.DaysFromFirstLaunch(), -1);
    EXPECT_FALSE(empty.HasAnyPurchase());

    auto data = SessionData::Default();
    data->TrackSession();
    Days(1.5);
    EXPECT_FLOAT_EQ(data->DaysFromFirstLaunch(), 1.5f);
    EXPECT_FLOAT_EQ(data->DaysFromLastSession(), 1.5f);
    data->M3GameNumber = 4;
    data->UpdateLastPurchaseDate();
    data->TrackRestoreEnergyAdWatch();

    const std::string json = platform::JsonUtility::ToJson(*data);
    EXPECT_EQ(json, "{\"SessionNumber\":1,\"SessionTodayNumber\":1,\"LastSessionDate\":" +
                        std::to_string(data->LastSessionDate) + ",\"CurrentSessionDate\":" +
                        std::to_string(data->CurrentSessionDate) + ",\"M3GameNumber\":4,\"FirstLaunchDate\":" +
                        std::to_string(data->FirstLaunchDate) + ",\"LastPurchaseDate\":" +
                        std::to_string(data->LastPurchaseDate) +
                        ",\"IsMarkedAsNonPayer\":false,\"CanOfferEnergyForAdWatch\":false}");
    auto loaded = platform::JsonUtility::FromJson<SessionData>(json);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(platform::JsonUtility::ToJson(*loaded), json);
    EXPECT_TRUE(loaded->EnergyRestoreWatches.empty());
    EXPECT_EQ(loaded->RestoreEnergyPause, DateTime::MinValue());

    // Damaged dates give odd day counts, never an error.
    SessionData damaged;
    damaged.LastSessionDate = INT64_MIN / 2;
    damaged.LastPurchaseDate = INT64_MAX / 2;
    EXPECT_GT(damaged.DaysFromLastSession(), 0);
    EXPECT_LT(damaged.DaysFromLastPurchase(), 0);
    damaged.TrackSession();
}

}  // namespace
