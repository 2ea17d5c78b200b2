// The player-data store: the key-value store and its save requests, save requests and the save
// lock with their asynchronous forms, named timers with their cache and saved form, the resource
// save record, the session and quest counters and the statistic queries.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/data/ShopBlock.h"
#include "core/data/StatisticData.h"
#include "core/data/TimerData.h"
#include "core/helpers/LocationsHelper.h"
#include "core/helpers/TimeHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/prefs/Prefs.h"
#include "platform/tasks/Async.h"
#include "platform/time/TimeZoneRule.h"
#include "platform/time/WallClock.h"

using namespace game;
using platform::DateTime;
using platform::TimeSpan;
using platform::LogType;

namespace {

using Store = platform::Dictionary<std::string, std::string>;

// The harness settings for this file's fixture, with local time fixed at three hours ahead of UTC.
platform::harness::HarnessConfig InAZoneAheadOfUtc() {
    platform::harness::HarnessConfig config;
    // A zone off UTC shows local ends going through the packed form's offset shift.
    config.zone = platform::TimeZoneRule::Fixed(TimeSpan::FromHours(3));
    return config;
}

// Gives each test a new runtime and the player data of the shared root. No save system runs here:
// tests inspect the pending SaveData entities through Requests and play that system's part with
// WriteAll.
struct PlayerDataStoreTest : ::testing::Test {
    // Must stay the first member. Members are initialised in declaration order, and the shared
    // contexts below are to be taken within this runtime.
    platform::harness::TestRuntime runtime{InAZoneAheadOfUtc()};
    Contexts& root = *Contexts::sharedInstance();
    PlayerDataContext& data = *root.playerData();

    // Copies the group's members into a vector. WriteAll destroys entities while it walks the
    // list, which would change the group under a loop running on it directly.
    std::vector<PlayerDataEntity*> Requests() {
        std::vector<PlayerDataEntity*> out;
        for (PlayerDataEntity* e : *data.GetGroup(PlayerDataMatcher::SaveData())) out.push_back(e);
        return out;
    }
    // Counts requests whose parts equal the given value exactly. A pending request for Resources
    // and Merge together does not count as one for Resources.
    int RequestsFor(DataTypes types) {
        int n = 0;
        for (PlayerDataEntity* e : Requests()) n += e->saveData()->value == types ? 1 : 0;
        return n;
    }
    // The save system's pass: every pending request is consumed, forced callbacks run after the write.
    void WriteAll() {
        for (PlayerDataEntity* e : Requests()) {
            // Only a forced request that carries a callback is answered here. Unforced ones vanish
            // silently, so a test that sees an unforced callback run knows that Save itself called
            // it.
            if (e->saveData()->force && e->saveData()->onComplete) e->saveData()->onComplete();
            e->Destroy();
        }
    }
    // Installs a new, empty store and returns the very dictionary the component holds, so tests
    // can read and write it behind the accessors. A second call replaces the store, after which an
    // earlier reference no longer shows the context's data.
    Store& UseStore() {
        data.ReplaceKeyValueData(platform::MakeRef<Store>());
        return *data.keyValueData()->value;
    }
    // Counts in the entity group and not in the timer cache. Two entities with one id would share
    // a single cache entry, and only the group would show the duplicate.
    int TimerEntities(const std::string& id) {
        int n = 0;
        for (PlayerDataEntity* e : *data.GetGroup(PlayerDataMatcher::Cooldown())) n += e->cooldown()->value->Id() == id;
        return n;
    }
};

TEST_F(PlayerDataStoreTest, AKeyValueWriteAsksForAResourcesSaveOnlyWhenTheTextChanges) {
    // No store has been installed yet. Both writes must be dropped, and a dropped write must not
    // ask for a save either.
    data.SetStringValue("Flag", "1");
    data.SetIntValue("Count", 2);
    EXPECT_TRUE(Requests().empty()) << "without the store writes do nothing";
    EXPECT_EQ(data.GetStringValue("Flag", "none"), "none");

    Store& store = UseStore();
    // One write and the number of save requests it must leave behind.
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        int saves;
    };
    // The rows depend on their order, as they share one store: the second repeats the text the
    // first wrote, and the third changes it. The last shows that an empty text under a new key is
    // still a change.
    for (const Case& c : {Case{"a new key", "Flag", "1", 1}, Case{"the same text", "Flag", "1", 0},
                          Case{"a different text", "Flag", "2", 1}, Case{"an empty text, new", "Empty", "", 1}}) {
        SCOPED_TRACE(c.what);
        // Clears the requests of the previous row, so the counts below belong to this write alone.
        WriteAll();
        data.SetStringValue(c.key, c.value);
        EXPECT_EQ(store[c.key], c.value);
        EXPECT_EQ(RequestsFor(DataTypes::Resources), c.saves);
        // The total equals the count for Resources, so the write asked for no other part.
        EXPECT_EQ(static_cast<int>(Requests().size()), c.saves);
    }
    EXPECT_EQ(data.GetStringValue("Empty", "fallback"), "fallback") << "an empty text reads as the default";
    EXPECT_EQ(data.GetStringValue("Flag", "fallback"), "2");

    WriteAll();
    data.SetFloatValue("Speed", 1.5f);
    // Numbers are stored as text, and the fraction is written with a point.
    EXPECT_EQ(store["Speed"], "1.5");
    EXPECT_FLOAT_EQ(data.GetFloatValue("Speed", 0), 1.5f);
    data.SetIntValue("Count", -7);
    EXPECT_EQ(data.GetIntValue("Count", 0), -7);
    // Speed and Count were both written since the last pass, yet one request is pending, because
    // an equal unforced request is not repeated.
    EXPECT_EQ(RequestsFor(DataTypes::Resources), 1) << "requests in one frame gather into one";
}

TEST_F(PlayerDataStoreTest, UnreadableNumbersAreLoggedAndGiveTheDefault) {
    Store& store = UseStore();
    store["Word"] = "abc";
    // All digits, but above the 32-bit limit of 2147483647. It must take the same path as a text
    // that is no number, neither wrapping around nor stopping at the limit.
    store["Big"] = "99999999999";
    EXPECT_EQ(data.GetIntValue("Word", 4), 4);
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Wrong Parse Int Type KeyValue: Key Word Value: abc Exception"));
    EXPECT_EQ(data.GetIntValue("Big", 5), 5) << "out of range";
    EXPECT_FLOAT_EQ(data.GetFloatValue("Word", 0.25f), 0.25f);
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Wrong Parse Float Type KeyValue: Key Word Value: abc Exception"));
    EXPECT_EQ(data.GetIntValue("Missing", 6), 6);
    // Three errors are expected: the word read as an integer, the large number, and the word read
    // as a float.
    EXPECT_EQ(runtime.log().Count(LogType::Error), 3) << "a missing key is no error";
}

TEST_F(PlayerDataStoreTest, HasKeyAlsoSeesStoredPreferencesButRemoveKeyOnlyTheStore) {
    Store& store = UseStore();
    platform::PlayerPrefs::SetInt("OnlyInPrefs", 1);
    EXPECT_TRUE(data.HasKey("OnlyInPrefs"));
    // The key exists only in the preferences, so the store does not change and no save is asked
    // for.
    data.RemoveKey("OnlyInPrefs");
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("OnlyInPrefs")) << "the preference is not the store's to remove";

    // Written directly into the dictionary, past the accessors that ask for saves. The single
    // request counted below can thus come only from RemoveKey.
    store["Mine"] = "x";
    EXPECT_TRUE(data.HasKey("Mine"));
    data.RemoveKey("Mine");
    EXPECT_FALSE(store.ContainsKey("Mine"));
    EXPECT_EQ(RequestsFor(DataTypes::Resources), 1);
    EXPECT_FALSE(data.HasKey("Mine"));
}

TEST_F(PlayerDataStoreTest, TheQuestCounterLivesInTheStoreWithoutSaveRequests) {
    EXPECT_EQ(data.QuestCounter(), 0) << "no store: nothing to count in";
    Store& store = UseStore();
    EXPECT_EQ(data.QuestCounter(), 0);
    // Reading the counter has a side effect: a missing key is added with the text 0. Without a
    // store there is nowhere to add it, and the read just gives 0.
    EXPECT_EQ(store[PlayerDataContext::KeyQuestCounter], "0") << "the first read adds the key";
    data.set_QuestCounter(12);
    EXPECT_EQ(store["quest_count"], "12");
    EXPECT_EQ(data.QuestCounter(), 12);
    // An unreadable text counts as 0 here, too.
    store["quest_count"] = "twelve";
    EXPECT_EQ(data.QuestCounter(), 0);
    // Covers the first read and the write above. Unlike SetIntValue, the counter's setter changes
    // the store without asking for a save.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PlayerDataStoreTest, SaveRequestsGatherByExactPartsAndForcedOnesAlwaysStandAlone) {
    // Two flags joined into one value. It is the smallest case that tells comparing whole values
    // from testing for a shared bit.
    const DataTypes both = DataTypes::Resources | DataTypes::Merge;
    data.Save(DataTypes::Resources);
    data.Save(DataTypes::Resources);
    EXPECT_EQ(RequestsFor(DataTypes::Resources), 1) << "two requests in one frame make one";
    data.Save(both);
    EXPECT_EQ(RequestsFor(both), 1) << "flags are compared as whole values";
    EXPECT_TRUE(data.HaveCurrentSaveData(both));
    // Merge is contained in the pending joined request, but the query matches only the exact
    // value.
    EXPECT_FALSE(data.HaveCurrentSaveData(DataTypes::Merge));

    // The long form with no force and no callback must behave like the short one and join the
    // request that is already pending.
    data.Save(DataTypes::Resources, false, nullptr);
    EXPECT_EQ(RequestsFor(DataTypes::Resources), 1);
    int called = 0;
    data.SaveForce(DataTypes::Resources, [&called] { ++called; });
    data.SaveForce(DataTypes::Resources, [&called] { ++called; });
    // One unforced request from before and two forced ones. Each forced request brings its own
    // callback, so gathering them would lose one.
    EXPECT_EQ(RequestsFor(DataTypes::Resources), 3) << "every forced request is its own";
    EXPECT_EQ(called, 0) << "callbacks wait for the write";
    WriteAll();
    EXPECT_EQ(called, 2);

    // The order matters. A forced request that comes first satisfies the unforced one, whereas a
    // forced request made after an unforced one is still added, as the Resources steps above show.
    data.SaveForce(DataTypes::Session, nullptr);
    data.Save(DataTypes::Session);
    EXPECT_EQ(RequestsFor(DataTypes::Session), 1) << "a pending forced request covers an unforced one";
}

TEST_F(PlayerDataStoreTest, AForcedRequestForAllPartsIsMadeEvenWhileOneIsPendingAndCalledBackAfterTheWrite) {
    // Without arguments the request is for all parts, and it leaves a line in the log.
    data.Save();
    EXPECT_TRUE(runtime.log().Contains(LogType::Log, "Do Save Profile"));
    ASSERT_EQ(RequestsFor(DataTypes::All), 1);

    int unforced = 0;
    // The callback is run by Save itself although the pending request has not been written yet.
    // Unforced callers learn only that a save is under way.
    data.Save(false, [&unforced] { ++unforced; });
    EXPECT_EQ(RequestsFor(DataTypes::All), 1) << "an unforced repeat makes nothing";
    EXPECT_EQ(unforced, 1) << "and is answered at once";

    int forced = 0;
    data.SaveForce([&forced] { ++forced; });
    EXPECT_EQ(RequestsFor(DataTypes::All), 2);
    EXPECT_EQ(forced, 0) << "not before anything was written";
    // The forced request is searched by its flag, as the group may list the two pending requests
    // in either order.
    PlayerDataEntity* own = nullptr;
    for (PlayerDataEntity* e : Requests())
        if (e->saveData()->force) own = e;
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->saveData()->value, DataTypes::All);
    WriteAll();
    EXPECT_EQ(forced, 1);
    // Still one: the unforced callback was answered earlier and must not run a second time with
    // the write.
    EXPECT_EQ(unforced, 1);
}

TEST_F(PlayerDataStoreTest, SaveForceAsyncEndsOnTheFrameAfterTheSaveSystemWrote) {
    platform::Task<void> task = data.SaveForceAsync(DataTypes::Merge);
    // Several frames pass without a write, so the task cannot be ending after a mere number of
    // frames.
    runtime.StepFrames(3);
    EXPECT_FALSE(task.IsCompleted()) << "nothing was written yet";
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(RequestsFor(DataTypes::Merge), 1);
    EXPECT_TRUE(Requests()[0]->saveData()->force);
    // The write only runs the callback. The waiting task takes one more step to finish, so without
    // the Step below it would not yet be checked as complete.
    WriteAll();
    runtime.Step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(PlayerDataStoreTest, TheSaveLockGathersItsCallbacksAndItsReleaseCallsBackAtOnce) {
    int unlocked = 0;
    data.UnlockSave([&unlocked] { ++unlocked; });
    EXPECT_EQ(unlocked, 1) << "without a lock: once, at once";
    // With no lock there is no one to tell later, so the release leaves no callback component
    // behind.
    EXPECT_FALSE(data.hasUnlockSaveDataCallback());

    int locked = 0;
    // The asynchronous form creates the lock and puts its own callback on it. The plain call on
    // the next line finds the lock and adds to it, which gives the count of two.
    platform::Task<void> waiting = data.LockSaveAsync();
    data.LockSave([&locked] { ++locked; });
    ASSERT_TRUE(data.hasSaveDataLock());
    EXPECT_EQ(data.saveDataLock()->onComplete.Count(), 2) << "a second request joins the lock";
    runtime.Step();
    EXPECT_FALSE(waiting.IsCompleted());
    data.saveDataLock()->onComplete.Invoke();  // the save system takes the lock
    runtime.Step();
    EXPECT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(locked, 1);

    // The callback is both run now and stored in a component. That is why it has reached two after
    // this call and goes to three when the stored list is invoked by hand below.
    data.UnlockSave([&unlocked] { ++unlocked; });
    EXPECT_EQ(unlocked, 2) << "with a lock: at once too";
    EXPECT_FALSE(data.hasSaveDataLock());
    ASSERT_TRUE(data.hasUnlockSaveDataCallback());
    data.unlockSaveDataCallback()->callback.Invoke();  // the save system sees the release
    EXPECT_EQ(unlocked, 3);

    // A lock can be taken without a callback. It is taken again because the release above removed
    // the previous one.
    data.LockSave(nullptr);
    platform::Task<void> unlocking = data.UnlockSaveAsync();
    runtime.Step();
    EXPECT_TRUE(unlocking.IsCompletedSuccessfully());
    // The two entries are the callback stored by the earlier release and that of the asynchronous
    // one. Invoking the list did not empty it.
    EXPECT_EQ(data.unlockSaveDataCallback()->callback.Count(), 2) << "the component is kept and its list grows";

    data.Init();
    // The lock is taken once more, so that TearDown has one to release.
    data.LockSave(nullptr);
    data.TearDown();
    EXPECT_FALSE(data.hasSaveDataLock()) << "tearing the cache down releases the lock";
}

TEST_F(PlayerDataStoreTest, OneEntityPerTimerIdWithOrWithoutTheCache) {
    PlayerDataEntity* energy = data.GetTimer(CooldownTypes::RestoreEnergy);
    // Requested through the enum first and by text second. Both must lead to the same entity,
    // which the first call created.
    EXPECT_EQ(data.GetTimer("RestoreEnergy"), energy) << "the typed timer's id is its member's name";
    EXPECT_TRUE(energy->cooldown()->IsDefault());
    // HasTimer answers from the cache alone. The entity exists at this point, but before Init
    // there is no cache to find it in, whereas GetTimer gets by without one.
    EXPECT_FALSE(data.HasTimer("RestoreEnergy")) << "no cache before Init";

    // Made before Init, so Init has to collect it from the existing entities; there is no later
    // event that would announce it.
    PlayerDataEntity* early = data.CreateCooldown("building_1");
    data.Init();
    EXPECT_TRUE(data.HasCache());
    EXPECT_TRUE(data.HasTimer("RestoreEnergy")) << "Init takes in the timers already made";
    EXPECT_EQ(data.GetTimer("building_1"), early);

    PlayerDataEntity* later = data.CreateCooldown("box");
    EXPECT_TRUE(data.HasTimer("box")) << "the cache learns of new timers from their group";
    EXPECT_EQ(data.GetTimer("box"), later);
    EXPECT_EQ(TimerEntities("box"), 1);

    // The id belongs to the cooldown object and not to the entity. Replacing the component
    // therefore has to drop the old key from the cache and file the same entity under the new one.
    later->ReplaceCooldown(platform::MakeRef<Cooldown>("box_2"));
    EXPECT_FALSE(data.HasTimer("box"));
    EXPECT_EQ(data.GetTimer("box_2"), later) << "a replaced cooldown moves the entity to its new id";

    // The timer gets an end first, so that the unset state found after the destruction proves that
    // a new cooldown was made.
    data.SetTimer("building_1", DateTime::Now().AddHours(1));
    early->Destroy();
    EXPECT_FALSE(data.HasTimer("building_1")) << "a destroyed timer leaves the cache";
    PlayerDataEntity* fresh = data.GetTimer("building_1");
    EXPECT_TRUE(fresh->cooldown()->IsDefault()) << "and the next read makes a new, unset one";
    EXPECT_EQ(TimerEntities("building_1"), 1);

    // Init may be called again on a living cache.
    data.Init();
    data.CreateCooldown("again");
    EXPECT_TRUE(data.HasTimer("again")) << "a second Init adds no second set of handlers";
    data.TearDown();
    EXPECT_FALSE(data.HasCache());
    EXPECT_EQ(data.timers.Count(), 0);
    // After TearDown new timers no longer reach the cache, but asking for the id twice must still
    // give one entity, found in the group.
    data.CreateCooldown("after");
    EXPECT_FALSE(data.HasTimer("after")) << "detached after TearDown";
    EXPECT_EQ(data.GetTimer("after"), data.GetTimer("after"));
    EXPECT_EQ(TimerEntities("after"), 1);
}

TEST_F(PlayerDataStoreTest, SetTimerMovesTheEndAndRaisesTheChangeFlag) {
    const DateTime end = DateTime::Now().AddMinutes(10);
    Cooldown& cooldown = data.SetTimer("work", end);
    PlayerDataEntity* entity = data.GetTimer("work");
    // Compares addresses: SetTimer returns the cooldown the entity holds and not a copy, so
    // changes made through the reference reach the stored timer.
    EXPECT_EQ(&cooldown, entity->cooldown()->value.get());
    EXPECT_EQ(cooldown.DateTime(), end);
    // The flag is how other code learns that the end has moved. SetTimer has to raise it.
    EXPECT_TRUE(entity->isCooldownChange());
    EXPECT_TRUE(entity->cooldown()->IsActual());

    data.SetTimer(CooldownTypes::DailyBonus, end);
    EXPECT_EQ(data.GetTimer(CooldownTypes::DailyBonus)->cooldown()->value->DateTime(), end);
}

TEST_F(PlayerDataStoreTest, AddCooldownExtendsARunningTimerAndStartsAnEndedOneFromNow) {
    // Read once and used for all rows. The exact comparisons below need the wall clock to stand
    // still until a test moves it with Jump.
    const DateTime now = DateTime::Now();
    // The end before the call and the end after two hours were added, both in hours from now. NaN
    // marks a timer that is created but never given an end.
    struct Case {
        const char* what;
        std::string id;
        double endFromNowHours;  // NaN: never set
        double expectedFromNowHours;
    };
    const double unset = std::numeric_limits<double>::quiet_NaN();
    // A running timer is extended from its end, 1 + 2 = 3. One that ended 24 hours ago counts from
    // now and not from its old end, which would give -22. An unset one also starts from now.
    for (const Case& c : {Case{"ended yesterday", "a", -24, 2}, Case{"ends in an hour", "b", 1, 3},
                          Case{"never set", "c", unset, 2}}) {
        SCOPED_TRACE(c.what);
        if (!std::isnan(c.endFromNowHours)) data.SetTimer(c.id, now.AddHours(c.endFromNowHours));
        // SetTimer has just raised the flag, so it is lowered here to show that AddCooldown raises
        // it by itself. For the unset row this call is also what creates the timer.
        data.GetTimer(c.id)->set_isCooldownChange(false);
        data.AddCooldown(c.id, 2);
        PlayerDataEntity* entity = data.GetTimer(c.id);
        EXPECT_EQ(entity->cooldown()->value->DateTime(), now.AddHours(c.expectedFromNowHours));
        // Duration keeps the length last added, not the whole time left: it is 2 even where the
        // timer now runs for 3 hours.
        EXPECT_DOUBLE_EQ(entity->cooldown()->value->Duration, 2);
        EXPECT_TRUE(entity->isCooldownChange());
    }
    // Lengths are in hours, so a half is 30 minutes.
    data.AddCooldown(CooldownTypes::DailyTasks, 0.5);
    EXPECT_EQ(data.GetTimer(CooldownTypes::DailyTasks)->cooldown()->value->DateTime(), now.AddMinutes(30));

    // An infinite length cannot become a time span. It has to be refused before the timer is
    // touched, with the timer's id in the log, so the end set by the first row stays.
    data.AddCooldown("a", std::numeric_limits<double>::infinity());
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Timer a"));
    EXPECT_EQ(data.GetTimer("a")->cooldown()->value->DateTime(), now.AddHours(2)) << "a bad length changes nothing";
}

TEST_F(PlayerDataStoreTest, AFrozenCooldownNeverCompletesAndRunsOnWithItsRemainderWhenUnfrozen) {
    Cooldown& cooldown = data.SetTimer("mine", DateTime::Now().AddMinutes(10));
    platform::WallClock::Jump(TimeSpan::FromMinutes(4));
    cooldown.Freeze();
    EXPECT_TRUE(cooldown.IsFreeze());
    // Ten minutes less the four that have passed. Freezing keeps the remainder, not the end.
    EXPECT_EQ(cooldown.FreezeTime(), TimeSpan::FromMinutes(6));
    // Refreshes the countdown text once while frozen. The text taken here is compared after the
    // jump, to show that a later refresh leaves it alone.
    cooldown.TimerUpdated();
    const std::string text = cooldown.ToString();

    platform::WallClock::Jump(TimeSpan::FromHours(5));
    EXPECT_FALSE(cooldown.IsComplete()) << "long past its end, but frozen";
    cooldown.TimerUpdated();
    EXPECT_EQ(cooldown.ToString(), text) << "a frozen countdown keeps its text";

    cooldown.DeFreeze();
    EXPECT_FALSE(cooldown.IsFreeze());
    // The end is computed anew as now plus the remainder of six minutes, so the five frozen hours
    // cost the timer nothing.
    EXPECT_EQ(cooldown.DateTime(), DateTime::Now().AddMinutes(6));
    EXPECT_EQ(cooldown.LostTime(), TimeSpan::FromMinutes(6));
    // Passed time is measured from the end, so it is negative while the timer runs: the opposite
    // of the six minutes left.
    EXPECT_EQ(cooldown.PassedTime(), TimeSpan::FromMinutes(-6));
    // Lands exactly on the end, where the timer still counts as running. One millisecond more
    // completes it.
    platform::WallClock::Jump(TimeSpan::FromMinutes(6));
    EXPECT_FALSE(cooldown.IsComplete()) << "complete only strictly after the end";
    platform::WallClock::Jump(TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(cooldown.IsComplete());
    EXPECT_FALSE(data.GetTimer("mine")->cooldown()->IsActual());

    // Adding the largest span to the present would overflow the calendar, so DeFreeze has to stop
    // at the latest date instead.
    cooldown.Freeze(TimeSpan::MaxValue());
    cooldown.DeFreeze();
    EXPECT_EQ(cooldown.DateTime(), DateTime::MaxValue()) << "a remainder past the calendar stops at its end";
}

TEST_F(PlayerDataStoreTest, ASavedTimerReadsBackWithItsEndDurationAndFrozenRemainder) {
    data.Init();
    data.AddCooldown("running", 1.5);
    data.AddCooldown("frozen", 2);
    // The remainder is given explicitly and differs from what is left of the two hours, so the
    // loaded 30 minutes can only come from the saved remainder.
    data.GetTimer("frozen")->cooldown()->value->Freeze(TimeSpan::FromMinutes(30));
    // Merely asking for the timer creates it, which puts a timer with no end among the three saved
    // ones.
    data.GetTimer("unset");
    const ResourceData saved = data.CreateResourceData();
    ASSERT_EQ(saved.Timers.size(), 3u);
    // Kept before the restart, as the contexts it is read from belong to the first run.
    const DateTime runningEnd = data.GetTimer("running")->cooldown()->value->DateTime();
    const std::string json = platform::JsonUtility::ToJson(saved);

    // A later run: the player comes back five hours on.
    runtime.Restart();
    platform::WallClock::Jump(TimeSpan::FromHours(5));
    // From here on the new shared instance is used. The fixture's references were bound before the
    // restart.
    PlayerDataContext& next = *Contexts::sharedInstance()->playerData();
    next.Init();
    std::optional<ResourceData> loaded = platform::JsonUtility::FromJson<ResourceData>(json);
    ASSERT_TRUE(loaded);
    // Loading goes through the same SetTimer as live changes, with an overload that takes the
    // saved form.
    for (const TimerData& timer : loaded->Timers) next.SetTimer(timer);

    const Cooldown& running = *next.GetTimer("running")->cooldown()->value;
    // The same moment must come back in a zone three hours off UTC, and as local time. An offset
    // left out or applied twice on the way would show here as a shift of hours.
    EXPECT_EQ(running.DateTime(), runningEnd);
    EXPECT_EQ(running.DateTime().Kind(), platform::DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(running.Duration, 1.5);
    // Its end lay an hour and a half after saving, and five hours have passed, so a running timer
    // goes on counting while the game is closed.
    EXPECT_TRUE(running.IsComplete());
    EXPECT_TRUE(next.GetTimer("unset")->cooldown()->IsDefault()) << "the unset end survives the packed form";

    Cooldown& frozen = *next.GetTimer("frozen")->cooldown()->value;
    EXPECT_TRUE(frozen.IsFreeze());
    EXPECT_EQ(frozen.FreezeTime(), TimeSpan::FromMinutes(30));
    EXPECT_DOUBLE_EQ(frozen.Duration, 2);
    EXPECT_TRUE(next.GetTimer("frozen")->isCooldownChange());
    // The frozen timer waits one more hour after loading. Its end must then be 30 minutes from
    // that moment, independent of when it was saved or loaded.
    platform::WallClock::Jump(TimeSpan::FromHours(1));
    frozen.DeFreeze();
    EXPECT_EQ(frozen.DateTime(), DateTime::Now().AddMinutes(30)) << "counted from the unfreeze";
    EXPECT_FALSE(runtime.log().Contains(LogType::Error, ""));
}

TEST_F(PlayerDataStoreTest, AnUnreadableSavedTimerIsLoggedAndSkippedAndABadRemainderReadsAsNone) {
    TimerData broken;
    broken.id = "broken";
    // UTC kind with ticks past the calendar's end.
    broken.value = static_cast<int64_t>((uint64_t{1} << 62) | static_cast<uint64_t>(DateTime::MaxTicks + 1));
    // The end cannot be unpacked, so it has to be rejected before an entity is created. Otherwise
    // an unset timer under this id would be left behind.
    data.SetTimer(broken);
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "Timer broken"));
    EXPECT_EQ(TimerEntities("broken"), 0) << "no timer is made from it";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The remainders that cannot be used: negative, not a number, infinite either way, and too
    // large for a time span. Each must be replaced by zero before any conversion to ticks.
    for (double remainder : {-5000.0, nan, inf, -inf, 1e300}) {
        SCOPED_TRACE(remainder);
        // Starts from a valid cooldown that ends in an hour, so the end itself loads. Only the two
        // freeze fields are then overwritten with the odd remainder.
        TimerData saved(Cooldown("odd", DateTime::Now().AddHours(1)));
        saved.isFreeze = true;
        saved.freezeTimestamp = remainder;
        data.SetTimer(saved);
        Cooldown& cooldown = *data.GetTimer("odd")->cooldown()->value;
        EXPECT_TRUE(cooldown.IsFreeze());
        // The timer stays frozen and only the amount is replaced, so a bad remainder does not lose
        // the timer.
        EXPECT_EQ(cooldown.FreezeTime(), TimeSpan::Zero());
        EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "Timer odd"));
        // With nothing left, the new end is the present moment. A timer is complete only strictly
        // after its end, hence the jump of one millisecond.
        cooldown.DeFreeze();
        platform::WallClock::Jump(TimeSpan::FromMilliseconds(1));
        EXPECT_TRUE(cooldown.IsComplete()) << "unfrozen, it ends at once";
    }
    // Five loads under one id have gone into the same entity.
    EXPECT_EQ(TimerEntities("odd"), 1);
}

// A shop block with a chosen type and time stamp. The stamp tells two blocks of the same type
// apart in the saved text, and type 2 alone carries an item, so both empty and filled contents are
// written.
struct FakeBlock : AShopBlock {
    FakeBlock(int32_t type, int64_t stamp) : type_(type), stamp_(stamp) {}
    int32_t GetAvailableFreeItemCount() const override { return 0; }
    int32_t Type() const override { return type_; }
    ShopBlockSaveData GetSaveData() const override {
        ShopBlockSaveData save;
        save.Type = static_cast<ShopBlockType>(type_);
        save.LastBlockUpdateTimestamp = stamp_;
        if (type_ == 2) {
            ShopItemSaveData item;
            item.PurchasedCount = 1;
            item.BuyModificator = 1;
            save.Content["Berry3"] = item;
        }
        return save;
    }
    int32_t type_;
    int64_t stamp_;
};

TEST_F(PlayerDataStoreTest, AnEmptyContextGivesTheFallbackRecord) {
    // Nothing has been put into the context, so each value below is the record's own fallback.
    // Most are zero or empty, but energy starts at 100, the version at 1 and the location at
    // Mansion.
    const ResourceData record = data.CreateResourceData();
    EXPECT_EQ(record.Energy, 100);
    EXPECT_EQ(record.Version, 1);
    EXPECT_EQ(record.SyncVersion, 0u);
    EXPECT_EQ(record.Level, 0);
    EXPECT_EQ(record.LastRewardLevel, 0);
    EXPECT_EQ(record.Gems, 0);
    EXPECT_EQ(record.Location, "Mansion");
    EXPECT_EQ(record.PlayerName, "");
    EXPECT_EQ(record.UserID, "");
    EXPECT_EQ(record.CurrentChapter, "");
    EXPECT_FALSE(record.IsTester);
    EXPECT_FALSE(record.IsHavePurchases);
    // In memory the pointer stays null. Only the JSON shows an empty object in its place, as the
    // last check confirms.
    EXPECT_EQ(record.ResourceStatisticsData, nullptr);
    EXPECT_TRUE(record.KeyValue.empty());
    EXPECT_TRUE(record.Timers.empty());
    EXPECT_NE(platform::JsonUtility::ToJson(record).find("\"ResourceStatisticsData\":{"), std::string::npos)
        << "a missing statistics record is written as an empty one";
}

TEST_F(PlayerDataStoreTest, AFilledContextIsCopiedIntoTheRecordWithTheShopStateAndTimers) {
    // The numbers are all different, so a value copied into the wrong field of the record cannot
    // pass unnoticed.
    data.ReplaceCoins(11);
    data.ReplaceGems(22);
    data.ReplaceSouls(3);
    data.ReplaceEventCup(4);
    data.ReplaceEnergy(55);
    data.ReplaceEnergyPriceProgression(6);
    data.ReplaceExperience(77);
    data.ReplaceLevel(8);
    data.ReplaceLastRewardLevel(7);
    data.ReplacePurchaseCounter(2);
    data.ReplaceDailyBonusIndex(5);
    data.ReplaceIsHavePurchasesData(true);
    data.ReplaceVersion(9);
    data.ReplaceSyncVersion(1234567890123ull);
    data.ReplaceActiveLocation("Garden");
    auto statistics = platform::MakeRef<ResourceStatisticsData>();
    data.ReplaceResourceStatistics(statistics);
    data.ReplacePlayerName("Ann");
    data.ReplaceUserId("u1");
    data.ReplaceCurrentChapter("ch2");
    data.ReplaceTester(true);
    Store& store = UseStore();
    store["a"] = "1";
    data.Init();
    data.AddCooldown("t", 1);

    // Two blocks share type 5 and differ in their stamps, 111 and 222. Only one can be saved under
    // that key.
    data.CreateEntity()->AddShopBlock(platform::MakeRef<FakeBlock>(5, 111));
    data.CreateEntity()->AddShopBlock(platform::MakeRef<FakeBlock>(5, 222));
    data.CreateEntity()->AddShopBlock(platform::MakeRef<FakeBlock>(2, 333));

    // This first record is built before the shop reports itself ready. Its blocks must not be
    // saved yet, so the store must not gain the shop key.
    ResourceData record = data.CreateResourceData();
    EXPECT_FALSE(store.ContainsKey(ResourceData::ShopBlockKey)) << "the shop state is written only once it is ready";

    data.set_ShopIsInitialized(true);
    // Clears the requests raised during the setup, so the last check of this test sees only what
    // building the record causes.
    WriteAll();
    record = data.CreateResourceData();
    EXPECT_EQ(record.Coins, 11);
    EXPECT_EQ(record.Gems, 22);
    EXPECT_EQ(record.Souls, 3);
    EXPECT_EQ(record.EventCup, 4);
    EXPECT_EQ(record.Energy, 55);
    EXPECT_EQ(record.EnergyPriceProgressionIndex, 6);
    EXPECT_EQ(record.Experience, 77);
    EXPECT_EQ(record.Level, 8);
    EXPECT_EQ(record.LastRewardLevel, 7);
    EXPECT_EQ(record.PurchaseCounter, 2);
    EXPECT_EQ(record.CurrentDailyIndex, 5);
    EXPECT_TRUE(record.IsHavePurchases);
    EXPECT_EQ(record.Version, 9);
    EXPECT_EQ(record.SyncVersion, 1234567890123ull);
    EXPECT_EQ(record.Location, "Garden");
    EXPECT_EQ(record.ResourceStatisticsData, statistics);
    EXPECT_EQ(record.PlayerName, "Ann");
    EXPECT_EQ(record.UserID, "u1");
    EXPECT_EQ(record.CurrentChapter, "ch2");
    EXPECT_TRUE(record.IsTester);
    // Neither of these two was given a value above, so they keep their defaults even in a filled
    // record.
    EXPECT_FALSE(record.IsShopTutorComplete);
    EXPECT_EQ(record.CollectionComponents, "");
    ASSERT_EQ(record.Timers.size(), 1u);
    EXPECT_EQ(record.Timers[0].id, "t");
    EXPECT_DOUBLE_EQ(record.Timers[0].duration, 1);

    // The shop state is written into the key-value store as JSON text while the record is being
    // built.
    const std::string shop = store[ResourceData::ShopBlockKey];
    // Dictionaries are written as two parallel arrays, keys and values. Type 5 comes before type 2
    // in the order the blocks were made, and stamp 222 does not appear. The text is compared in
    // full because field names and their order are part of the saved form.
    EXPECT_EQ(shop,
              "{\"m_Keys\":[5,2],\"m_Values\":["
              "{\"Type\":5,\"LastBlockUpdateTimestamp\":111,\"Content\":{\"m_Keys\":[],\"m_Values\":[]}},"
              "{\"Type\":2,\"LastBlockUpdateTimestamp\":333,\"Content\":{\"m_Keys\":[\"Berry3\"],\"m_Values\":["
              "{\"PurchasedCount\":1,\"AdsWatchedCount\":0,\"Resources\":[],\"BuyModificator\":1,"
              "\"IsFirstForAdCost\":false}]}}]}")
        << "the first block of a kind wins";
    // The pairs must be copied after the shop text was put into the store. Copied earlier, the
    // record would hold only the first pair and miss the shop state.
    ASSERT_EQ(record.KeyValue.size(), 2u);
    EXPECT_EQ(record.KeyValue[0].key, "a");
    EXPECT_EQ(record.KeyValue[1].key, "ShopBlock");
    EXPECT_EQ(record.KeyValue[1].value, shop);
    EXPECT_TRUE(Requests().empty()) << "building the record asks for no save";
}

TEST_F(PlayerDataStoreTest, TheGameCounterCountsBoardLevelsInTheSessionRecord) {
    // Without a session record the count reads as 1, not 0, and an increase has nothing to change:
    // it logs an error and asks for no save.
    EXPECT_EQ(data.GameCount(), 1) << "no session record";
    data.IncreaseGameCounter();
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "IncreaseGameCounter"));
    EXPECT_TRUE(Requests().empty());

    auto session = platform::MakeRef<SessionData>();
    session->M3GameNumber = 4;
    data.ReplaceSessionData(session);
    // Created after the record was put in place, so that the collector sees only the change made
    // by the increase. Raising the number inside the shared record without replacing the component
    // would leave it at zero.
    auto collector = data.CreateCollector(PlayerDataMatcher::SessionData());
    data.IncreaseGameCounter();
    EXPECT_EQ(data.GameCount(), 5);
    EXPECT_EQ(collector->count(), 1) << "the component is replaced, so its watchers run";
    EXPECT_EQ(RequestsFor(DataTypes::Session), 1);
}

TEST_F(PlayerDataStoreTest, APurchaseIsKnownFromTheFirstPurchaseKeyOrThePurchasesFlag) {
    // One combination of the two places a purchase can be known from. A null text and a flag of -1
    // mean that the component itself is absent, which is a different case from a stored no.
    struct Case {
        const char* firstInApp;  // null: no store
        int flag;                // -1: no component
        bool expected;
    };
    // Either source is enough: the key reading 1, or the flag set while the key says 0. A text
    // that is no number, like x, counts as no purchase.
    for (const Case& c : {Case{nullptr, -1, false}, Case{"1", -1, true}, Case{"0", 0, false}, Case{"0", 1, true},
                          Case{"x", 0, false}, Case{nullptr, 1, true}}) {
        SCOPED_TRACE(std::string(c.firstInApp ? c.firstInApp : "none") + "/" + std::to_string(c.flag));
        // Both components are removed before each row, as absence is one of the tested states. The
        // last row has no store of its own and would otherwise still find the x of the row before
        // it.
        if (data.hasKeyValueData()) data.RemoveKeyValueData();
        if (data.hasIsHavePurchasesData()) data.RemoveIsHavePurchasesData();
        if (c.firstInApp) UseStore()["FirstInApp"] = c.firstInApp;
        if (c.flag >= 0) data.ReplaceIsHavePurchasesData(c.flag == 1);
        // The query is static and takes no context, so it has to read the shared instance, the one
        // this fixture fills.
        EXPECT_EQ(PlayerDataContext::IsHavePurchasing(), c.expected);
    }
}

TEST_F(PlayerDataStoreTest, StatisticsAreReadFromTheRecordAndNamedQuestsFromTheQuestLog) {
    // The quest log is set through a global source, outside the player data. It is in place before
    // the first check, which shows that a missing statistics record gives 0 even for a finished
    // quest.
    auto quests = platform::MakeRef<InMemoryDialogueVariables>();
    quests->SetQuestState("Kitchen", QuestState::Success);
    quests->SetQuestState("Hall", QuestState::Active);
    DialogueVariableSource::Set(quests);
    EXPECT_EQ(data.GetStatistic(ActionType::CompleteQuest, "Kitchen", ""), 0) << "no statistics record";

    auto statistics = platform::MakeRef<StatisticData>();
    // The name Any matches none of the quests asked for below, so this 3 can only show up in the
    // query without a name.
    statistics->Data[ActionType::CompleteQuest].Add(ActionParams(3, "Any"));
    statistics->Data[ActionType::ToolsUse].Add(ActionParams(2, "hammer"));
    statistics->Data[ActionType::ToolsUse].Add(ActionParams(5, "saw"));
    data.ReplaceStatisticData(statistics);
    struct Case {
        ActionType action;
        const char* p1;
        int32_t expected;
    };
    // A named quest is answered by its state: 1 for Success, 0 for an active or unknown one.
    // Without a name the recorded amounts are summed, giving 3 for quests and 2 + 5 = 7 for tools.
    // Tools asked for by name come from the record too, and an action with no entry gives 0.
    for (const Case& c : {Case{ActionType::CompleteQuest, "Kitchen", 1}, Case{ActionType::CompleteQuest, "Hall", 0},
                          Case{ActionType::CompleteQuest, "Unknown", 0}, Case{ActionType::CompleteQuest, "", 3},
                          Case{ActionType::ToolsUse, "saw", 5}, Case{ActionType::ToolsUse, "", 7},
                          Case{ActionType::LevelUp, "", 0}}) {
        SCOPED_TRACE(std::string(platform::EnumInfo<ActionType>::ToString(c.action)) + " " + c.p1);
        EXPECT_EQ(data.GetStatistic(c.action, c.p1, ""), c.expected);
    }
    // The source is global and is not a member of the fixture, so it is cleared by hand to keep
    // these quests out of later tests.
    DialogueVariableSource::Set(nullptr);
}

TEST_F(PlayerDataStoreTest, RefreshingAResourceOnTheServerFinishesAtOnceWithNothingToCall) {
    platform::Task<void> task = data.RefreshCommonStatisticResource(ResourceType::Coin);
    // Checked without stepping a frame: the task must already be complete when it is returned.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

}  // namespace
