// The scheduler on the virtual clock: one fixture (a loaded saved state, a player level, the
// offers context with its cache) and a table of scripts, each a configured offer, the live
// offers and what the runs do as the clock moves.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/IOfferBehaviour.h"
#include "activities/offers/OffersConfig.h"
#include "activities/offers/OffersHelper.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/time/WallClock.h"
#include "tests/support/StubOfferBehaviour.h"

namespace {

namespace OffersHelper = game::OffersHelper;
using game::OfferData;
using game::OfferStatus;
using game::OfferTrackableData;
using game::OfferType;
using platform::DateTime;
using platform::TimeSpan;

// Wednesday noon.
const DateTime Start(2025, 1, 1, 12, 0, 0, platform::DateTimeKind::Utc);

// A plain helper and not a gtest fixture, so each script gets its own object and with it a new
// runtime and clock. It also offers two views of an offer's state that may differ for a while:
// Status reads the entity in the cache, Record reads the saved record.
class Scheduler {
public:
    // The clock start has to be passed when the runtime is constructed, before the contexts are
    // filled. Level 5 lies inside the default range of 1 to 10, so the level blocks no offer
    // unless a script narrows the range.
    Scheduler() : runtime(Config()) {
        contexts = game::Contexts::sharedInstance();
        contexts->offers()->Init();
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        contexts->playerData()->ReplaceLevel(5);
        config = platform::MakeRef<game::OffersConfigData>();
    }

    // Static because it is called in the constructor's initialiser list, before any member exists.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.clockStart = Start;
        return config;
    }

    // A one-hour run with a one-hour cooldown, live from 2024 to 2030 for levels 1 to 10.
    platform::Ref<OfferData> Add(const std::string& id, OfferType type = OfferType::Welcome) {
        // The table and the caller share this object. A script can therefore change fields through
        // the returned Ref after adding the offer, as long as it does so before the next Pass. The
        // dates are written day first, as in "31/12/2024 23:59:59".
        auto offer = platform::MakeRef<OfferData>();
        offer->ID = id;
        offer->Type = type;
        offer->ClassName = "BaseOfferBehaviour";
        offer->StartDateTimeString = "01/01/2024 00:00:00";
        offer->EndDateTimeString = "01/01/2030 00:00:00";
        offer->Duration = 1;
        offer->Cooldown = 1;
        offer->Conditions.MinLevel = 1;
        offer->Conditions.MaxLevel = 10;
        config->Offers.push_back(offer);
        return offer;
    }
    // Replaces the whole list: offers of an earlier call are no longer live unless they are named
    // again.
    void Live(std::vector<game::ActiveOffer> offers) { contexts->offers()->ReplaceActiveOffers(std::move(offers)); }
    // Applies the table and runs a pass.
    void Pass() {
        // Apply comes first, since it brings the table's offers into the cache that the scheduler
        // pass then works on. Scripts call Pass repeatedly on the same table, so both steps have
        // to cope with offers that are already there.
        config->Apply();
        OffersHelper::UpdateOffers();
    }
    // Returns null for an id that isn't in the cache.
    game::OffersEntity* Entity(const std::string& id) {
        game::OffersEntity* entity = nullptr;
        contexts->offers()->OffersData.TryGetValue(id, entity);
        return entity;
    }
    // An empty result means no entity or no status yet. EXPECT_FALSE(s.Status(id)) therefore
    // checks that a status is absent; a present OfferStatus::Default would count as true.
    std::optional<OfferStatus> Status(const std::string& id) {
        game::OffersEntity* entity = Entity(id);
        if (!entity || !entity->hasStatus()) return std::nullopt;
        return entity->status()->value;
    }
    // Returns null if the offer has no saved record. Scripts also write through this Ref to play
    // the parts that don't run here, such as the status system or a purchase.
    platform::Ref<OfferTrackableData> Record(const std::string& id) {
        platform::Ref<OfferTrackableData> record;
        game::TrackableConfig::Saved()->Offers.TryGetValue(id, record);
        return record;
    }
    // Builds the form in which records keep their dates, a local time packed into an integer.
    // SpecifyKind changes only the kind and doesn't shift the hour, so the result matches a record
    // only while local time equals UTC in the run.
    static int64_t Packed(const DateTime& utc) {
        return DateTime::SpecifyKind(utc, platform::DateTimeKind::Local).ToBinary();
    }
    // The clock moves on at once; the timers then get a little more than a second of frames.
    void After(TimeSpan jump) {
        // The jump alone runs no timer. The 1.1 seconds of frames that follow give a once-a-second
        // timer at least one tick, and they also add to the clock: After(1 hour) from 12:00:00
        // ends at 13:00:01.1.
        platform::WallClock::Jump(jump);
        runtime.StepSeconds(1.1);
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::OffersConfigData> config;
};

struct Script {
    const char* name;
    // Returns void because the scripts use ASSERT macros, which need that. A failed ASSERT leaves
    // the script, and the test ends right after it.
    std::function<void(Scheduler&)> run;
};

class OffersSchedulingTest : public ::testing::TestWithParam<Script> {};

TEST_P(OffersSchedulingTest, Runs) {
    Scheduler s;
    GetParam().run(s);
}

const Script Scripts[] = {
    {"NoLiveTypeGivesAnEntityButNoRecordOrTimer",
     [](Scheduler& s) {
         s.Add("energy", OfferType::Energy);
         // Live offers are matched by type: the only live one is Welcome, so the Energy offer gets
         // its entity from the table but no identifier, and hence no record or timer.
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         ASSERT_NE(s.Entity("energy"), nullptr);
         EXPECT_FALSE(s.Status("energy"));
         EXPECT_EQ(s.Record("energy"), nullptr);
         EXPECT_FALSE(OffersHelper::HasWaitingTimer("energy") || OffersHelper::HasDurationTimer("energy") ||
                      OffersHelper::HasCooldownTimer("energy"));
     }},
    {"BeforeTheStartDateWaitsAndStartsAtTheFirstTickAfterIt",
     [](Scheduler& s) {
         // Five seconds after the clock's start. At 4.5 seconds the offer still waits; at 6.5
         // seconds a tick has passed the date, and the waiting timer has given way to the duration
         // timer.
         s.Add("welcome")->StartDateTimeString = "01/01/2025 12:00:05";
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         EXPECT_TRUE(OffersHelper::HasWaitingTimer("welcome"));
         s.runtime.StepSeconds(4.5);
         EXPECT_FALSE(s.Status("welcome"));
         s.runtime.StepSeconds(2);
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         EXPECT_FALSE(OffersHelper::HasWaitingTimer("welcome"));
         EXPECT_TRUE(OffersHelper::HasDurationTimer("welcome"));
     }},
    {"AfterTheEndDateNeverStarts",
     [](Scheduler& s) {
         s.Add("welcome")->EndDateTimeString = "31/12/2024 23:59:59";
         s.Add("broken")->EndDateTimeString = "31/12/2030";  // unreadable: counts as ended
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         // Three hours would be enough for a full run and its cooldown, so an offer that started
         // late by mistake would show here.
         s.After(TimeSpan::FromHours(3));
         for (const char* id : {"welcome", "broken"}) {
             EXPECT_FALSE(s.Status(id)) << id;
             // The new record took the server's identifier, which reset it; it never ran.
             EXPECT_EQ(s.Record(id)->Status, OfferStatus::Default) << id;
             EXPECT_EQ(s.Record(id)->LastViewDate, -1) << id;
             EXPECT_FALSE(OffersHelper::HasWaitingTimer(id)) << id;
         }
     }},
    {"AnUnreadableStartDateCountsAsPassed",
     [](Scheduler& s) {
         // The year comes first, which the parser doesn't accept. Had it been read, the date would
         // lie in 2030 and the offer would wait; instead it starts at once. An unreadable end date
         // works the other way and blocks the offer.
         s.Add("welcome")->StartDateTimeString = "2030-01-01 00:00:00";
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         EXPECT_FALSE(OffersHelper::HasWaitingTimer("welcome"));
     }},
    {"ANewServerIdentifierResetsToDefaultAndKeepsTheDates",
     [](Scheduler& s) {
         s.Add("welcome");
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         auto record = s.Record("welcome");
         record->Status = OfferStatus::Started;  // the status system gave it its behaviour
         const int64_t startDate = record->StartDate, endCooldown = record->EndCooldown;
         // The run starts at 12:00, lasts until 13:00 and cools down until 14:00. The end of the
         // cooldown is already fixed when the run starts.
         EXPECT_EQ(endCooldown, Scheduler::Packed(Start + TimeSpan::FromHours(2)));
         s.After(TimeSpan::FromHours(1));
         EXPECT_EQ(s.Status("welcome"), OfferStatus::Finished);
         // The same type goes live under a new identifier while the cooldown is still open. The
         // status is reset, but the kept dates still say 14:00, so the same pass puts it back to
         // Finished and doesn't start a new run.
         s.Live({{"6", OfferType::Welcome}});
         s.Pass();
         EXPECT_EQ(record->Identifier, "6");
         EXPECT_EQ(record->Status, OfferStatus::Finished);
         EXPECT_EQ(record->StartDate, startDate);
         EXPECT_EQ(record->EndCooldown, endCooldown);
         // The clock now stands at about 13:58:02, still inside the cooldown. The two minutes
         // below take it to about 14:00:03, past the end, and the next run gets a new start date.
         s.After(TimeSpan::FromMinutes(58));
         EXPECT_EQ(s.Status("welcome"), OfferStatus::Finished);
         s.After(TimeSpan::FromMinutes(2));
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         EXPECT_GT(record->StartDate, startDate);
     }},
    {"BoughtHalfwayEndsAtTheNextTickAndRunsAgainAtTheOldCooldownEnd",
     [](Scheduler& s) {
         s.Add("welcome");
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         auto record = s.Record("welcome");
         record->Status = OfferStatus::Started;
         const int64_t endCooldown = record->EndCooldown;
         s.After(TimeSpan::FromMinutes(30));
         // The entity keeps NeedStart until its next change; the record says Started.
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         // The purchase is played by hand on the record: the status and the count change together,
         // and the entity learns of it at the next tick.
         record->Status = OfferStatus::Finished;  // bought
         ++record->PurchaseCount;
         s.runtime.StepSeconds(1.1);
         EXPECT_EQ(s.Status("welcome"), OfferStatus::Finished);
         EXPECT_TRUE(OffersHelper::HasCooldownTimer("welcome"));
         // From about 12:30:02 this leads to 13:59:03, just before the old cooldown end at 14:00.
         // Buying early doesn't move that end forward; counted from the purchase, the hour would
         // have been over at 13:30.
         s.After(TimeSpan::FromMinutes(89));
         EXPECT_EQ(s.Status("welcome"), OfferStatus::Finished);
         EXPECT_EQ(record->EndCooldown, endCooldown);
         s.After(TimeSpan::FromMinutes(1));
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         EXPECT_TRUE(DateTime::FromBinary(record->StartDate).ToUniversalTime() >= Start + TimeSpan::FromHours(2));
     }},
    {"StartsOnlyOnItsDaysAndARunGoesOnPastMidnight",
     [](Scheduler& s) {
         auto offer = s.Add("weekend");
         // Days are numbered from Sunday as 0, so this allows Saturday and Sunday. The three-hour
         // run started on Sunday at 22:30 lasts until 01:30 on Monday, and the day condition
         // applies to the start alone.
         offer->Conditions.StartDaysOfWeek = {6, 0};
         offer->Duration = 3;
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();  // Wednesday
         EXPECT_NE(s.Status("weekend"), OfferStatus::NeedStart);
         platform::WallClock::Set(DateTime(2025, 1, 5, 22, 30, 0, platform::DateTimeKind::Utc));  // Sunday
         s.Pass();
         EXPECT_EQ(s.Status("weekend"), OfferStatus::NeedStart);
         s.Record("weekend")->Status = OfferStatus::Started;
         // At 00:30 the run is still within its three hours although Monday isn't a start day. The
         // pass must keep it Started and not check the day again.
         platform::WallClock::Set(DateTime(2025, 1, 6, 0, 30, 0, platform::DateTimeKind::Utc));  // Monday
         s.Pass();
         EXPECT_EQ(s.Status("weekend"), OfferStatus::Started);
     }},
    {"BoughtOnceWithAPurchaseCapOfOneNeverRunsAgain",
     [](Scheduler& s) {
         s.Add("once")->Conditions.MaxPurchaseCount = 1;
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         auto record = s.Record("once");
         record->Status = OfferStatus::Finished;
         record->PurchaseCount = 1;
         s.runtime.StepSeconds(1.1);
         EXPECT_EQ(s.Status("once"), OfferStatus::Finished);
         // By now the cooldown has ended, which would normally bring the next run. The count of 1
         // has reached the cap of 1, so neither the timer nor the extra pass starts one.
         s.After(TimeSpan::FromHours(3));
         s.Pass();
         EXPECT_EQ(s.Status("once"), OfferStatus::Finished);
         EXPECT_FALSE(OffersHelper::HasDurationTimer("once"));
     }},
    {"OneTimeSpawnerOffersEndWithTheSpawnersTimer",
     [](Scheduler& s) {
         auto offer = s.Add("spawner", OfferType::OneTimeSpawnerOffer);
         // Far longer than the script runs, so the end seen below can only come from the spawner's
         // timer.
         offer->Duration = 100;
         offer->AdditionalParameters = {{"OneTimeSpawner", ""}};
         game::PlayerDataEntity* timer = s.contexts->playerData()->GetTimer(game::CooldownTypes::OneTimeSpawnerCurrent);
         // The spawner's timer ends ten seconds from now. After 8.5 seconds the offer is still
         // running, after 11.5 it is Finished.
         timer->cooldown()->value->set_DateTime(DateTime::Now() + TimeSpan::FromSeconds(10));
         s.Live({{"5", OfferType::OneTimeSpawnerOffer}});
         s.Pass();
         s.Record("spawner")->Status = OfferStatus::Started;
         s.runtime.StepSeconds(8.5);
         EXPECT_EQ(s.Status("spawner"), OfferStatus::NeedStart);
         s.runtime.StepSeconds(3);
         EXPECT_EQ(s.Status("spawner"), OfferStatus::Finished);
     }},
    {"WaitingForThePurchaseOfAnOfferThatHasNotRunDoesNotBlock",
     [](Scheduler& s) {
         s.Add("first", OfferType::Storage);  // not live: no record on its entity
         // Both this offer and "fourth" wait for another offer's purchase. The condition blocks
         // only if the other offer has a record without a purchase; "first" has no record, so
         // "second" may start.
         s.Add("second")->Conditions.BuyOffer = "first";
         s.Add("third", OfferType::Energy);
         s.Add("fourth")->Conditions.BuyOffer = "third";  // ran, not bought: blocks
         // Two types are live, so "second", "third" and "fourth" all get records, while the
         // Storage offer gets none.
         s.Live({{"5", OfferType::Welcome}, {"6", OfferType::Energy}});
         s.Pass();
         EXPECT_EQ(s.Status("second"), OfferStatus::NeedStart);
         EXPECT_EQ(s.Status("third"), OfferStatus::NeedStart);
         EXPECT_FALSE(s.Status("fourth"));
     }},
    {"TwoPassesBeforeTheStatusSystemGiveASecondRunWithFreshDates",
     [](Scheduler& s) {
         s.Add("welcome");
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         const int64_t firstStart = s.Record("welcome")->StartDate;
         // Jumps directly and not through After, because no frame may run between the two passes.
         // The record is still at NeedStart, so the second pass begins the run anew at 12:05 and
         // overwrites the first start date.
         platform::WallClock::Jump(TimeSpan::FromMinutes(5));
         s.Pass();
         EXPECT_EQ(s.Status("welcome"), OfferStatus::NeedStart);
         EXPECT_EQ(s.Record("welcome")->StartDate, Scheduler::Packed(Start + TimeSpan::FromMinutes(5)));
         EXPECT_NE(s.Record("welcome")->StartDate, firstStart);
     }},
    {"LevelBoundsAreInclusiveAndTriggersWaitForTheirAction",
     [](Scheduler& s) {
         // The player's level is 5, so it equals the lower bound of "low" and the upper bound of
         // "high", and both start. "above" needs 6 and stays without a status.
         s.Add("low")->Conditions.MinLevel = 5;
         s.Add("high")->Conditions.MaxLevel = 5;
         s.Add("above")->Conditions.MinLevel = 6;
         s.Add("trigger")->TriggerToStart = game::ActionType::LevelUp;
         s.Live({{"5", OfferType::Welcome}});
         s.Pass();
         EXPECT_EQ(s.Status("low"), OfferStatus::NeedStart);
         EXPECT_EQ(s.Status("high"), OfferStatus::NeedStart);
         EXPECT_FALSE(s.Status("above"));
         EXPECT_FALSE(s.Status("trigger"));
         // The record exists although the offer hasn't started, so the trigger can be noted on it.
         // It takes effect in the next pass.
         s.Record("trigger")->IsTriggered = true;
         s.Pass();
         EXPECT_EQ(s.Status("trigger"), OfferStatus::NeedStart);
     }},
    {"LiveOffersWithoutADecimalIdentifierAreIgnoredAndLogged",
     [](Scheduler& s) {
         s.Add("welcome");
         // The bad identifier stands first, so the script also shows that it is skipped and the
         // next live offer of the same type is still used.
         s.Live({{"x7", OfferType::Welcome}, {"8", OfferType::Welcome}});
         s.Pass();
         EXPECT_EQ(s.Record("welcome")->Identifier, "8");
         EXPECT_TRUE(s.runtime.log().Contains(platform::LogType::Error, "\"x7\" is no decimal number"));
     }},
};

// The last argument makes each script's name part of its test name, so names in the table must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Scripts, OffersSchedulingTest, ::testing::ValuesIn(Scripts),
                         [](const ::testing::TestParamInfo<Script>& param) { return std::string(param.param.name); });

TEST(OffersBehaviourRegistryTest, AnUnknownClassGivesNoBehaviourLoggedOncePerOffer) {
    platform::harness::TestRuntime runtime;
    struct Quiet : testsupport::StubOfferBehaviour {};
    // The registered class shows that the lookup works, so the nulls below come from the unknown
    // name and not from an empty registry.
    game::OfferBehaviours::Register("QuietOffer", [] { return platform::MakeRef<Quiet>(); });
    EXPECT_NE(OffersHelper::CreateEventBehaviour("QuietOffer", "a"), nullptr);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(OffersHelper::CreateEventBehaviour("Nope", "a"), nullptr);
    EXPECT_EQ(OffersHelper::CreateEventBehaviour("Nope", "b"), nullptr);
    // Three failed lookups leave two errors, one for offer "a" and one for "b". Logging each call
    // would give 3, and logging once per class name would give 1.
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "\"Nope\""), 2);
}

}  // namespace
