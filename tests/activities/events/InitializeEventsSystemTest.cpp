// The start-up of the timed events against the loopback server: registration of started events
// whose condition holds, the retry after a failed registration, events already over, the refresh
// of saved records (updated, kept, deleted), and the refresh after a cut-scene.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities/events/EventsHelper.h"
#include "activities/events/InitializeEventsSystem.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/OffersContext.h"
#include "core/generated/OffersMatcher.h"
#include "tests/activities/events/EventsTestSupport.h"

namespace {

using loopback::Fault;
using platform::MakeRef;

constexpr int kUnavailable = 14;
// These paths name the calls whose counts are read or whose answers are held or failed, so they
// must match the client's requests exactly.
constexpr const char* kRegister = "/PlayerData/RegisterUser";
constexpr const char* kRefresh = "/PlayerData/RefreshResource";
constexpr const char* kMyEvents = "/PlayerData/GetMyEvents";
constexpr const char* kStarted = "/PlayerData/GetStartedEvents";

class InitializeEventsSystemTest : public events_test::ServerFixture {
protected:
    // Called by each test once the server, the login and the saved records are as it wants them,
    // since the system begins its work here.
    void Start() {
        system = std::make_unique<game::InitializeEventsSystem>(contexts);
        system->Activate();
        system->Initialize();
    }
    bool Initialized() {
        // At 0.02 seconds a frame, 1500 frames are 30 seconds, enough for a retry after fifteen.
        // The default 600 frames would be only 12.
        return Run([&] { return system->IsInitialized(); }, 1500);
    }
    game::OffersEntity* EntityOf(uint64_t id) {
        for (game::OffersEntity* e : *contexts->offers()->GetGroup(game::OffersMatcher::EventData()))
            if (e->eventData()->id == id) return e;
        return nullptr;
    }
    // An id that is not saved leaves the reference empty, which the tests read as false.
    platform::Ref<game::EventTrackableData> Record(uint64_t id) {
        platform::Ref<game::EventTrackableData> record;
        Saved().Events.TryGetValue(id, record);
        return record;
    }
    // Writes a record as an earlier run might have left it, without an entity. The start time 5
    // and the untouched group 0 differ from what the server sends, so a refreshed record can be
    // told from one left alone.
    void Seed(uint64_t id, bool rewarded, int64_t start = 5) {
        auto record = MakeRef<game::EventTrackableData>();
        record->ID = id;
        record->StartDateTimestamp = start;
        record->RewardRecieved = rewarded;
        Saved().Events[id] = record;
    }
    void TearDown() override { system.reset(); }

    std::unique_ptr<game::InitializeEventsSystem> system;
};

// Event 9 asks for no level and event 10 for level 5. Only the first may reach the server as a
// registration, and only it gets a saved record and an entity.
TEST_F(InitializeEventsSystemTest, RegistersStartedEventsWhoseConditionHoldsAndRecordsThem) {
    server.AddEvent(Event(9));
    server.AddEvent(Event(10, /*minLevel*/ 5));  // the player is level 3
    LogIn();
    Start();
    ASSERT_TRUE(Initialized());

    EXPECT_EQ(server.CallCount(kRegister), 1);
    EXPECT_GE(server.CallCount(kRefresh), 1) << "the cups go to the server before the registration";
    ASSERT_TRUE(server.ParticipationOf(UserId(), 9));
    EXPECT_FALSE(server.ParticipationOf(UserId(), 10));
    const auto record = Record(9);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PersonalRewardIndex, -1);
    EXPECT_EQ(record->GroupID, server.GroupOf(9));
    EXPECT_EQ(record->StartDateTimestamp, NowMs + 60000);
    EXPECT_EQ(record->Duration, 24);
    ASSERT_EQ(record->PersonalRewards.size(), 1u);
    EXPECT_FALSE(Record(10));
    game::OffersEntity* entity = EntityOf(9);
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->eventData()->needUpdate);
    EXPECT_EQ(EntityOf(10), nullptr);
}

TEST_F(InitializeEventsSystemTest, AFailedRegistrationIsTriedAgainAfterFifteenSecondsWithANewCupRefresh) {
    server.AddEvent(Event(9));
    server.AddFault(kRegister, Fault::Status(kUnavailable));
    LogIn();
    Start();
    ASSERT_TRUE(Run([&] { return server.CallCount(kRegister) == 1; }));
    // Taken after the first attempt, so the difference at the end counts only the refreshes that
    // belong to the retry.
    const int refreshes = server.CallCount(kRefresh);
    // Stops one second short of the retry delay: no second attempt and no record may exist yet.
    StepSeconds(14);
    EXPECT_EQ(server.CallCount(kRegister), 1);
    EXPECT_FALSE(Record(9));
    ASSERT_TRUE(Initialized());
    EXPECT_EQ(server.CallCount(kRegister), 2);
    EXPECT_EQ(server.CallCount(kRefresh), refreshes + 1);
    EXPECT_TRUE(Record(9));
}

TEST_F(InitializeEventsSystemTest, AnEventReportedFinishedAfterRegistrationGetsNoRecord) {
    server.AddEvent(Event(9));
    // Holding the registration opens a gap in which the event can be marked finished before the
    // answer arrives. The system must therefore notice the end after registering, not before.
    server.AddFault(kRegister, Fault::Hold());
    LogIn();
    Start();
    ASSERT_TRUE(Run([&] { return server.HeldCount(kRegister) == 1; }));
    server.SetEventFinished(UserId(), 9, true);
    server.Release(kRegister);
    ASSERT_TRUE(Initialized());
    EXPECT_FALSE(Record(9));
    EXPECT_EQ(EntityOf(9), nullptr);
}

TEST_F(InitializeEventsSystemTest, TheRefreshFollowsTheServersListButKeepsRewardedAndFinishingRecords) {
    for (uint64_t id : {30u, 31u}) server.AddEvent(Event(id));
    LogIn();
    // Registered in an earlier run.
    for (uint32_t id : {30u, 31u}) {
        // Registers through the client alone, so the server knows the player but nothing is saved
        // locally. These are the two registration calls counted below; a third would mean that the
        // system registered a recorded event again.
        auto task = client->RegisterInEvent(id);
        ASSERT_TRUE(Run([&] { return task.IsCompleted(); }));
    }
    Seed(20, /*rewarded*/ true);   // no longer listed: deleted, reward handed out or not
    Seed(21, /*rewarded*/ false);  // no longer listed, but still finishing
    Seed(22, /*rewarded*/ false);  // no longer listed
    Seed(30, /*rewarded*/ true);   // listed, its final reward taken: left alone
    Seed(31, /*rewarded*/ false);  // listed: takes the server's picture
    // Protects record 21 from the deletion that takes 20 and 22, although the server lists none of
    // the three.
    game::EventsHelper::SetFinishing(21, true);
    Start();
    ASSERT_TRUE(Initialized());

    EXPECT_EQ(server.CallCount(kRegister), 2) << "recorded events are not registered again";
    EXPECT_FALSE(Record(20));
    EXPECT_TRUE(Record(21));
    EXPECT_FALSE(Record(22));
    // Both values are the ones Seed left, so the rewarded record was not overwritten, while 31
    // beside it took the server's start and group.
    EXPECT_EQ(Record(30)->StartDateTimestamp, 5);
    EXPECT_EQ(Record(30)->GroupID, 0u);
    EXPECT_EQ(Record(31)->StartDateTimestamp, NowMs + 60000);
    EXPECT_EQ(Record(31)->GroupID, server.GroupOf(31));
    // Every saved event has its entity, the one still finishing too.
    for (uint64_t id : {21u, 30u, 31u}) EXPECT_NE(EntityOf(id), nullptr) << id;

    // With the protection lifted, nothing keeps record 21 any longer, but it stays until another
    // refresh runs.
    game::EventsHelper::SetFinishing(21, false);
    contexts->metaData()->AddImportantAction("cs");
    Run([] { return false; }, 2);
    // The system has to be executed once while the action is present and once after it is removed;
    // the change between the two calls is what starts the refresh.
    system->Execute();
    contexts->metaData()->RemoveImportantAction("cs");
    system->Execute();
    ASSERT_TRUE(Run([&] { return !Record(21); }, 50)) << "the refresh after the cut-scene drops it";
}

// A refresh after a cut-scene starts while the first load's registration still waits: both
// register the same event, and the record (and the one entity) of the first to arrive stays.
TEST_F(InitializeEventsSystemTest, TwoRegistrationsOfOneEventKeepTheFirstRecordAndOneEntity) {
    server.AddEvent(Event(9));
    // Two holds are needed: one for the first load's registration and one for that of the refresh.
    // With one, the second would be answered at once and the overlap would be lost.
    server.AddFault(kRegister, Fault::Hold().Times(2));
    LogIn();
    Start();
    ASSERT_TRUE(Run([&] { return server.HeldCount(kRegister) == 1; }));
    contexts->metaData()->AddImportantAction("cs");
    Run([] { return false; }, 2);
    system->Execute();
    contexts->metaData()->RemoveImportantAction("cs");
    system->Execute();
    ASSERT_TRUE(Run([&] { return server.HeldCount(kRegister) == 2; })) << "the refresh registers too";

    server.Release(kRegister);
    ASSERT_TRUE(Run([&] { return static_cast<bool>(Record(9)); }));
    // Kept as a reference so that the later comparison is one of identity; a replacement record
    // with equal values would fail it.
    const platform::Ref<game::EventTrackableData> first = Record(9);
    ASSERT_TRUE(Initialized());
    // Leaves time for the second answer to be handled, so that a late overwrite or a second entity
    // would show.
    Run([] { return false; }, 50);
    EXPECT_EQ(server.CallCount(kRegister), 2);
    EXPECT_EQ(Record(9), first) << "the first record of the id stays";
    EXPECT_EQ(Saved().Events.Count(), 1);
    int entities = 0;
    for (game::OffersEntity* e : *contexts->offers()->GetGroup(game::OffersMatcher::EventData()))
        if (e->eventData()->id == 9) ++entities;
    EXPECT_EQ(entities, 1);
}

// There is no login here, so the system stays uninitialized, yet the saved event still gets its
// entity. Ending a cut-scene must then neither save nor ask the server for any event list.
TEST_F(InitializeEventsSystemTest, WithoutALoginSavedEventsRunOnTheirSavedTimesAndACutSceneStartsNothing) {
    server.AddEvent(Event(9));
    Seed(40, false);
    Start();
    Run([] { return false; }, 5);
    EXPECT_FALSE(system->IsInitialized());
    EXPECT_NE(EntityOf(40), nullptr);

    const int saved = saves;
    contexts->metaData()->AddImportantAction("cs");
    system->Execute();
    contexts->metaData()->RemoveImportantAction("cs");
    system->Execute();
    Run([] { return false; }, 5);
    EXPECT_EQ(saves, saved);
    EXPECT_EQ(server.CallCount(kStarted), 0);
    EXPECT_EQ(server.CallCount(kMyEvents), 0);
    EXPECT_TRUE(Record(40));
}

TEST_F(InitializeEventsSystemTest, AnEventIdAboveThirtyTwoBitsIsLogged) {
    // This is 4294967305. Its lower 32 bits alone are 9, so cutting it down would name a different
    // event.
    constexpr uint64_t kLarge = (uint64_t{1} << 32) + 9;
    server.AddEvent(Event(kLarge));
    LogIn();
    Start();
    // The registration is still sent although the id does not fit, so the test waits for the call
    // and then looks for the error in the log.
    ASSERT_TRUE(Run([&] { return server.CallCount(kRegister) >= 1; }));
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "does not fit 32 bits"));
    system.reset();  // the server knows no event 9: the retries would go on
}

}  // namespace
