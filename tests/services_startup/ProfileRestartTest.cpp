// The profile across a simulated restart: the context written to its saved record, the record as
// JSON, a new runtime and root, and the record read back into the context. Also the packed dates
// the timers are kept in, and the saved timers and key values that do not read.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticData.h"
#include "core/data/TimerData.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/TimeZoneRule.h"
#include "platform/time/WallClock.h"
#include "services_startup/InitializePlayerDataSystem.h"

namespace {

using game::ResourceData;
using game::TimerData;
using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
namespace Json = platform::JsonUtility;

// A zone away from UTC makes a mixed-up conversion visible: 9:30 UTC is 14:30 local, so a missed
// or doubled shift is off by five hours. A fixed offset also keeps daylight saving out of the
// sums.
platform::harness::HarnessConfig FiveHoursEast() {
    platform::harness::HarnessConfig config;
    config.clockStart = DateTime(2026, 6, 1, 9, 30, 0, DateTimeKind::Utc);
    config.zone = platform::TimeZoneRule::Fixed(TimeSpan::FromHours(5));
    return config;
}

// Fixture for taking a profile across a restart. The context is looked up on every call and never
// stored, because runtime.Restart() brings a new root and a reference from before it would belong
// to the old one.
class ProfileRestartTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime{FiveHoursEast()};

    static game::PlayerDataContext& Data() { return *game::Contexts::sharedInstance()->playerData(); }
    // Applies the record and sets up the timer cache, as the scene loop does after start-up.
    static void Load(const ResourceData& record) {
        // The record is handed over directly, without save files. The system is a temporary, so
        // everything it restores has to be in the context when the call returns; Init comes second
        // because the timers must be there first.
        game::InitializePlayerDataSystem(game::Contexts::sharedInstance()).UpdatePlayerData(record);
        Data().Init();
    }
    // Dereferences without a check, so the id must exist; a timer that may be missing is tested
    // with HasTimer instead.
    static game::Cooldown& Timer(const std::string& id) { return *Data().GetTimer(id)->cooldown()->value; }
};

TEST_F(ProfileRestartTest, PackedDatesRoundTripThroughASavedTimer) {
    // A packed date keeps its ticks in the low 62 bits and its kind in the top two: bit 62 for
    // UTC, bit 63 for local, neither for unspecified. Ceiling has the same value as Utc but serves
    // as the modulus for negative ticks.
    constexpr uint64_t Utc = uint64_t{1} << 62, Local = uint64_t{1} << 63, Ceiling = uint64_t{1} << 62;
    // Local dates are packed as UTC ticks, so the expected value of 14:30 local is that of 9:30.
    const int64_t fiveHours = TimeSpan::FromHours(5).Ticks();
    struct Case {
        const char* name;
        DateTime end;
        uint64_t packed;
    };
    const DateTime local(2026, 6, 1, 14, 30, 0, DateTimeKind::Local);
    const DateTime utc(2026, 6, 1, 9, 30, 0, 250, DateTimeKind::Utc);
    const DateTime unspecified(2030, 2, 3, 4, 5, 6, DateTimeKind::Unspecified);
    // An hour is 36,000,000,000 ticks, so this date minus five hours is -144,000,000,000. Adding
    // 2^62 brings it back into the 62 tick bits, clear of the kind bits; the unsigned sum wraps as
    // intended.
    const DateTime early(TimeSpan::FromHours(1).Ticks(), DateTimeKind::Local);
    // The expected numbers are put together from ticks and kind bits here rather than taken from
    // ToBinary, so the packing is not compared with itself.
    const Case cases[] = {
        {"local", local, static_cast<uint64_t>(local.Ticks() - fiveHours) | Local},
        {"utc", utc, static_cast<uint64_t>(utc.Ticks()) | Utc},
        {"unspecified", unspecified, static_cast<uint64_t>(unspecified.Ticks())},
        {"unset", game::Cooldown("unset").DateTime(), static_cast<uint64_t>(DateTime::UnixEpochTicks) | Utc},
        // One hour after the calendar's start, local, is four hours before it in UTC.
        {"negative wrap", early, (Ceiling + static_cast<uint64_t>(early.Ticks() - fiveHours)) | Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Cooldown cooldown("timer", c.end);
        cooldown.Duration = 2.5;
        const TimerData saved(cooldown);
        // The saved value is signed and a local date sets the top bit, which makes it negative;
        // both sides are compared as unsigned bits.
        EXPECT_EQ(static_cast<uint64_t>(saved.value), c.packed);

        // These integers are far above 2^53, so a JSON number read through a double would lose its
        // low digits; the equality below would catch that.
        const std::optional<TimerData> read = Json::FromJson<TimerData>(Json::ToJson(saved));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->value, saved.value);
        const game::Cooldown back("timer", read->value);
        EXPECT_EQ(back.DateTime().Ticks(), c.end.Ticks());
        // The kind is checked besides the ticks, because the same ticks with another kind mean
        // another moment.
        EXPECT_EQ(back.DateTime().Kind(), c.end.Kind());
        EXPECT_EQ(read->duration, 2.5);
    }
}

// Everything the profile holds, written, read as a new run's root would, and compared.
TEST_F(ProfileRestartTest, ProfileSurvivesARestartWithItsTimersAndTotals) {
    {
        // The inner block ends this reference before the restart, so nothing after it can reach
        // into the old root by mistake.
        game::PlayerDataContext& data = Data();
        data.Init();
        data.ReplaceCoins(1234);
        data.ReplaceGems(56);
        data.ReplaceEnergy(78);
        data.ReplaceSouls(4);
        data.ReplaceEventCup(11);
        data.ReplaceEnergyPriceProgression(2);
        data.ReplaceLevel(9);
        data.ReplaceLastRewardLevel(8);
        data.ReplaceExperience(321);
        data.ReplacePurchaseCounter(3);
        data.ReplaceDailyBonusIndex(5);
        data.ReplaceIsHavePurchasesData(true);
        data.ReplaceVersion(7);
        // 2^40 does not fit in 32 bits, so a narrowing anywhere between the context and the JSON
        // would show.
        data.ReplaceSyncVersion(uint64_t{1} << 40);
        data.ReplaceActiveLocation("Cellar");
        data.ReplacePlayerName("Ann");
        data.ReplaceUserId("u-17");
        data.ReplaceCurrentChapter("Chapter2");
        data.ReplaceTester(true);
        auto store = platform::MakeRef<platform::Dictionary<std::string, std::string>>();
        (*store)["quest_count"] = "3";
        (*store)["PlayerIconIndex"] = "12";
        data.ReplaceKeyValueData(store);
        auto totals = platform::MakeRef<game::ResourceStatisticsData>();
        totals->AddCommon(game::ResourceType::Coin, 100);
        // Gains and spending are totalled apart by sign: 100 and -30 must come back as those two
        // numbers, not as a net 70.
        totals->AddCommon(game::ResourceType::Coin, -30);
        totals->AddCommon(game::ResourceType::Gem, 5);
        totals->AddMergeElement("Rose_2", 2);
        data.ReplaceResourceStatistics(totals);

        // A running timer is kept as its end date, so the time the game is closed counts against
        // it.
        data.SetTimer("RestoreEnergy", DateTime::Now() + TimeSpan::FromMinutes(90)).Duration = 1.5;
        game::Cooldown& tasks = data.SetTimer("DailyTasks", DateTime::Now() + TimeSpan::FromHours(24));
        tasks.Duration = 24;
        // A frozen timer keeps a remainder instead: 40 minutes stay 40 minutes however long the
        // game is closed.
        tasks.Freeze(TimeSpan::FromMinutes(40));
    }
    // Taken before the restart, since this string is the only thing that carries the profile over.
    const std::string saved = Json::ToJson(Data().CreateResourceData());

    runtime.Restart();
    // Half an hour passes with the game closed, before the record is read.
    platform::WallClock::Jump(TimeSpan::FromMinutes(30));
    // Without this check, values left over from the first run could pass for restored ones.
    ASSERT_FALSE(Data().hasCoins()) << "a new root";
    const std::optional<ResourceData> record = Json::FromJson<ResourceData>(saved);
    ASSERT_TRUE(record);
    Load(*record);

    game::PlayerDataContext& data = Data();
    EXPECT_EQ(data.coins()->value, 1234);
    EXPECT_EQ(data.gems()->value, 56);
    EXPECT_EQ(data.energy()->value, 78);
    EXPECT_EQ(data.souls()->value, 4);
    EXPECT_EQ(data.eventCup()->value, 11);
    EXPECT_EQ(data.energyPriceProgression()->value, 2);
    EXPECT_EQ(data.level()->value, 9);
    EXPECT_EQ(data.lastRewardLevel()->value, 8);
    EXPECT_EQ(data.experience()->Exp, 321);
    EXPECT_EQ(data.purchaseCounter()->value, 3);
    EXPECT_EQ(data.dailyBonusIndex()->rewardIndex, 5);
    EXPECT_TRUE(data.isHavePurchasesData()->value);
    EXPECT_EQ(data.version()->value, 7);
    EXPECT_EQ(data.syncVersion()->value, uint64_t{1} << 40);
    EXPECT_EQ(data.activeLocation()->value, "Cellar");
    EXPECT_EQ(data.playerName()->value, "Ann");
    EXPECT_EQ(data.userId()->value, "u-17");
    EXPECT_EQ(data.currentChapter()->value, "Chapter2");
    EXPECT_TRUE(data.tester()->value);
    EXPECT_EQ(data.GetIntValue("quest_count", -1), 3);
    EXPECT_EQ(data.GetIntValue("PlayerIconIndex", -1), 12);
    // Set at the load, not restored from the old run. The equality can be exact because the clock
    // is neither stepped nor moved between the load and this line.
    EXPECT_EQ(data.lastMetaActivityTime()->value, DateTime::Now());

    const game::ResourceStatisticsData& totals = *data.resourceStatistics()->Data;
    EXPECT_EQ(totals.Common.At(game::ResourceType::Coin).AddedCount, 100);
    EXPECT_EQ(totals.Common.At(game::ResourceType::Coin).SpentCount, -30);
    EXPECT_EQ(totals.Common.At(game::ResourceType::Gem).AddedCount, 5);
    EXPECT_EQ(totals.Merge.At("Rose_2").AddedCount, 2);

    game::Cooldown& energy = Timer("RestoreEnergy");
    // 90 minutes were set and 30 passed while closed, which leaves 60.
    EXPECT_EQ(energy.LostTime(), TimeSpan::FromMinutes(60)) << "the time off counts";
    EXPECT_EQ(energy.Duration, 1.5);
    EXPECT_FALSE(energy.IsFreeze());
    game::Cooldown& tasks = Timer("DailyTasks");
    ASSERT_TRUE(tasks.IsFreeze());
    EXPECT_EQ(tasks.FreezeTime(), TimeSpan::FromMinutes(40));
    EXPECT_EQ(tasks.Duration, 24);
    // Three hours is well past the 40 minutes left, so a timer that kept running while frozen
    // would have ended by now.
    platform::WallClock::Jump(TimeSpan::FromHours(3));
    tasks.DeFreeze();
    EXPECT_EQ(tasks.LostTime(), TimeSpan::FromMinutes(40)) << "counted from the moment it is unfrozen";
    EXPECT_TRUE(data.GetTimer("RestoreEnergy")->isCooldownChange()) << "the cooldown system sees restored timers";
}

TEST_F(ProfileRestartTest, StatisticActionsAndPlayTimeSurviveARestart) {
    game::StatisticData statistics = game::StatisticData::Default();
    statistics.StartSession();
    // Two entries with the same names add up: 2 and 1 are read back as 3.
    statistics.Data[game::ActionType::CompleteOrder].Add(game::ActionParams(2, "Rose", "Mansion"));
    statistics.Data[game::ActionType::CompleteOrder].Add(game::ActionParams(1, "Rose", "Mansion"));
    statistics.Data[game::ActionType::EnergyUsed].Add(game::ActionParams(40));
    statistics.Collectors[game::ActionType::CompleteOrder].Params.emplace_back("task-1", 5, "Rose");
    runtime.StepSeconds(65.5);
    // The session is closed before the record is written, so the JSON contains its 65.5 seconds,
    // which GetPlayTime reports as 65 whole seconds.
    statistics.FinishSession();
    const std::string saved = Json::ToJson(statistics);

    runtime.Restart();
    // These eight hours fall between FinishSession and the next StartSession, so they must not be
    // counted.
    platform::WallClock::Jump(TimeSpan::FromHours(8));
    std::optional<game::StatisticData> back = Json::FromJson<game::StatisticData>(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Data.At(game::ActionType::CompleteOrder).Value("Rose", "Mansion"), 3);
    EXPECT_EQ(back->Data.At(game::ActionType::EnergyUsed).Value(), 40);
    ASSERT_EQ(back->Collectors.At(game::ActionType::CompleteOrder).Params.size(), 1u);
    EXPECT_EQ(back->Collectors.At(game::ActionType::CompleteOrder).Params[0].ID, "task-1");
    EXPECT_EQ(back->GetPlayTime(), 65) << "the time off is not play time";
    back->StartSession();
    // Just over ten seconds: whether the earlier half second was kept or dropped, the total is
    // 75.51 or 75.01 and reads as 75.
    runtime.StepSeconds(10.01);
    EXPECT_EQ(back->GetPlayTime(), 75);
}

TEST_F(ProfileRestartTest, RecordWithoutLocationStatisticsSessionOrMergeSaveGivesTheirDefaults) {
    ResourceData record = ResourceData::Default();
    record.Location.clear();
    record.ResourceStatisticsData = nullptr;
    // Merge data left from before must be removed when the record comes without any; otherwise an
    // old board would stay beside the new profile.
    Data().ReplaceMergeData("{\"old\":1}");
    Load(record);
    game::PlayerDataContext& data = Data();
    EXPECT_EQ(data.activeLocation()->value, "Mansion");
    ASSERT_TRUE(data.resourceStatistics()->Data);
    EXPECT_EQ(data.resourceStatistics()->Data->Common.Count(), 0);
    ASSERT_TRUE(data.sessionData()->value);
    EXPECT_EQ(data.sessionData()->value->SessionNumber, 0);
    EXPECT_FALSE(data.hasMergeData());
    EXPECT_EQ(data.gems()->value, 50);
    EXPECT_EQ(data.energy()->value, 100);

    auto session = platform::MakeRef<game::SessionData>();
    session->M3GameNumber = 6;
    // The optional arguments replace the defaults of the first call in the same context, and the
    // session passed in is used as the very object, not as a copy.
    game::InitializePlayerDataSystem(game::Contexts::sharedInstance()).UpdatePlayerData(record, session, "{\"board\":2}");
    EXPECT_EQ(data.sessionData()->value, session);
    EXPECT_EQ(data.mergeData()->value, "{\"board\":2}");
}

// Damaged entries are logged; the rest of the record still loads.
TEST_F(ProfileRestartTest, SavedTimersThatDoNotReadAndRepeatedKeysAreLogged) {
    // Starts capturing before the load, so that the counts below cover what the load logs.
    platform::LogCapture log;
    ResourceData record = ResourceData::Default();
    // The frozen entries all use this readable date, which leaves their remainder as the only
    // thing that can go wrong.
    const int64_t good = (DateTime::Now() + TimeSpan::FromHours(1)).ToBinary();
    // Fills the saved fields directly, without going through a Cooldown. The remainder is in
    // milliseconds: the 5000 of "fine" comes back as five seconds.
    auto timer = [](const char* id, int64_t value, bool frozen, double left) {
        TimerData t;
        t.id = id;
        t.value = value;
        t.isFreeze = frozen;
        t.freezeTimestamp = left;
        t.duration = 1;
        return t;
    };
    // The first value has the UTC bit and all 62 tick bits set, about 4.6e18 ticks, while the
    // calendar ends near 3.16e18. The next two have remainders that no TimeSpan can hold: one far
    // too large, one not a number.
    record.Timers = {
        timer("past the calendar", static_cast<int64_t>((uint64_t{1} << 62) | 0x3FFF'FFFF'FFFF'FFFF), false, 0),
        timer("frozen for ever", good, true, 1e300),
        timer("frozen by nothing", good, true, std::numeric_limits<double>::quiet_NaN()),
        timer("fine", good, true, 5000),
    };
    // The saved pairs are a list and can repeat a key; the later one wins, so "a" ends as "3",
    // with a warning.
    record.KeyValue = {{"a", "1"}, {"b", "2"}, {"a", "3"}};
    Load(record);

    game::PlayerDataContext& data = Data();
    // Only the unreadable date is an error and costs its timer. A bad remainder costs just the
    // remainder: those timers are restored, still frozen, with zero time left.
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    EXPECT_FALSE(data.HasTimer("past the calendar"));
    for (const char* id : {"frozen for ever", "frozen by nothing"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Timer(id).IsFreeze());
        EXPECT_EQ(Timer(id).FreezeTime(), TimeSpan()) << "a remainder that does not read leaves none";
    }
    EXPECT_TRUE(Timer("fine").IsFreeze());
    EXPECT_EQ(Timer("fine").FreezeTime(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(data.GetKeyValueInternal("a"), "3");
    EXPECT_EQ(data.GetKeyValueInternal("b"), "2");
    EXPECT_EQ(log.CountContaining(platform::LogType::Warning, "\"a\" more than once"), 1);
}

}  // namespace
