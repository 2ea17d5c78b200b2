// The status machine on the server's clock: which phase each script of announcement, start and
// end times reaches, with its button, countdown, one window request and the start conversation;
// the release; two button creations that overlap; and two quick taps on the event button.

#include <string>
#include <tuple>

#include "platform/log/Log.h"
#include "platform/time/TimeSpan.h"
#include "tests/activities/events/EventsFixture.h"

namespace {

using namespace events_test;
using game::EventStatus;
using platform::TimeSpan;

// These mirror what the fixture's Status() returns without a status and without an entity, so they
// have to change together with it.
constexpr int None = -1;
constexpr int Gone = -2;

// The fields up to noActivities set up the event; the rest are the expected results.
struct Script {
    const char* name;
    double announceHours, startHours;  // from now
    int32_t duration;
    bool serverFinished, rewarded, noActivities;
    int status;
    bool button, timer, windowRequested;
};

class EventStatusScripts : public EventsFixture, public ::testing::WithParamInterface<Script> {};

TEST_P(EventStatusScripts, ReachTheirPhase) {
    const Script& s = GetParam();
    // Scripts that end in Finished ask the server for this message before their reward window can
    // open.
    client->myEvents = {Message(5, 10)};
    game::ContextsFlags::set_NoActivities(s.noActivities);
    const Ref<game::EventTrackableData> record =
        AddEvent(Noon.AddHours(s.announceHours), Noon.AddHours(s.startHours), s.duration);
    // AddEvent only creates the record and the entity. The systems first run in Run below, so
    // changes made here are seen by the first evaluation.
    record->IsServerFinished = s.serverFinished;
    record->RewardRecieved = s.rewarded;
    Run(0.2);

    EXPECT_EQ(Status(), s.status) << s.name;
    EXPECT_EQ(static_cast<bool>(Button()), s.button) << s.name;
    // Counts the objects in the panel itself, so a button that no entity holds any more would be
    // found.
    EXPECT_EQ(ButtonsOnHud(), s.button ? 1 : 0) << s.name;
    EXPECT_EQ(game::EventStatusSystem::HasTimer(EventId), s.timer) << s.name;
    // A window request shows up as one leaderboard load.
    EXPECT_EQ(client->leaderBoardCalls, s.windowRequested ? 1 : 0) << s.name;
    EXPECT_EQ(record->StartedWindowShowed, s.windowRequested) << s.name;
    if (s.status == static_cast<int>(EventStatus::Finished)) {
        // The finishing ran: its final reward window is up.
        EXPECT_EQ(windows.size(), s.noActivities ? 0u : 1u) << s.name;
    }
    if (s.rewarded) {
        EXPECT_EQ(client->finished, std::vector<uint32_t>{static_cast<uint32_t>(GroupId)}) << s.name;
    }
}

constexpr int Announced = static_cast<int>(EventStatus::Announcement);
constexpr int Finished = static_cast<int>(EventStatus::Finished);
constexpr int Started = static_cast<int>(EventStatus::Started);

// The end is tested first: a start at 13:00 with a duration of -3 hours ends at 10:00, so the
// event is Finished before it starts. Next the start beats the announcement: started at 11:00 but
// announced for 13:00 gives Started. Switched-off activities hold back an announced event
// entirely, while a finished one still reaches Finished, only without its window.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EventStatusScripts,
    ::testing::Values(
        Script{"before the announcement", 1, 2, 24, false, false, false, None, false, false, false},
        Script{"announced", -1, 1, 24, false, false, false, Announced, true, true, true},
        Script{"announced, activities off", -1, 1, 24, false, false, true, None, false, false, false},
        Script{"first seen after the end", -30, -26, 24, false, false, false, Finished, false, false, false},
        Script{"zero duration ends at the start", -2, -1, 0, false, false, false, Finished, false, false, false},
        Script{"negative duration ends before the start", -2, 1, -3, false, false, false, Finished, false, false, false},
        Script{"announced after its start, before either", 2, 1, 24, false, false, false, None, false, false, false},
        Script{"announced after its start, past the start", 1, -1, 24, false, false, false, Started, true, true, false},
        Script{"finished by the server", -2, -1, 24, true, false, false, Finished, false, false, false},
        Script{"finished, activities off", -2, -1, 24, true, false, true, Finished, false, false, false},
        Script{"rewarded record released at once", -2, -1, 24, false, true, false, Gone, false, false, false}));

TEST_F(EventsFixture, TheAnnouncementCountsDownAndItsWindowIsRequestedOnceEvenWhenEvaluatedAgain) {
    const Ref<game::EventTrackableData> record = AddEvent(Noon.AddHours(-1), Noon.AddMinutes(30), 24);
    int ticks = 0;
    std::string last;
    // Named so that the same callback can be removed at the end. It refers to locals of this test,
    // while the event it joins is static.
    auto onTick = [&](const std::string& text) { ++ticks, last = text; };
    game::EventStatusSystem::TimerUpdate() += onTick;
    Run(0.2);
    ASSERT_TRUE(Button());
    EXPECT_FALSE(Button()->Time().empty());
    Run(3);
    EXPECT_EQ(client->leaderBoardCalls, 1);
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("StartAnnouncement: 7"));

    // A refresh re-evaluates it: one countdown still (one tick a second), no second request.
    Entity()->ReplaceEventData(EventId, true);
    // Counting starts afresh after the second evaluation. A leftover first countdown would tick as
    // well and give 8 in four seconds instead of 4.
    ticks = 0;
    Run(4.01);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(Button()->Time(), last);
    EXPECT_EQ(client->leaderBoardCalls, 1);
    EXPECT_EQ(ButtonsOnHud(), 1);
    game::EventStatusSystem::TimerUpdate() -= onTick;
}

TEST_F(EventsFixture, TheCountdownEndingStartsTheEventWithItsConversationOnceAcrossRuns) {
    // The start is two seconds away and the event lasts one hour, so both changes of phase come
    // from the countdown.
    const Ref<game::EventTrackableData> record = AddEvent(Noon.AddHours(-1), Noon.AddSeconds(2), 1);
    Run(0.2);
    EXPECT_EQ(Status(), Announced);
    Run(6);
    EXPECT_EQ(Status(), static_cast<int>(EventStatus::Started));
    EXPECT_EQ(LastConversation(), game::EventsHelper::StartedCS);
    // This flag sits on the saved record, not on the entity, which is how it can carry over to the
    // next scene.
    EXPECT_TRUE(record->StartedCutsceneShowed);
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("event: 7"));
    EXPECT_EQ(ButtonsOnHud(), 1);

    // The next location scene: a new system and a new entity; the countdown starts at once.
    conversations->StopConversation();
    // Only the entity goes; the record stays in the saved config, and the new entity finds it by
    // the same id.
    Entity()->Destroy();
    status = platform::MakeRef<game::EventStatusSystem>(contexts);
    systems = platform::MakeRef<platform::ecs::Systems>();
    systems->Add(status);
    systems->Add(save);
    contexts->offers()->CreateEntity()->AddEventData(EventId, true);
    // One frame is enough to reach Started, because no conversation has to be queued first.
    Frame();
    EXPECT_EQ(Status(), static_cast<int>(EventStatus::Started));
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("event: 7"));
    Run(3);
    EXPECT_TRUE(game::EventStatusSystem::HasTimer(EventId));

    // The end comes on the countdown: Finished, the button gone, the finishing queued.
    client->myEvents = {Message(2, 40)};
    // The end is at 13:00:02, and about nine seconds have already passed, so one more hour goes
    // beyond it.
    Run(3600);
    EXPECT_EQ(Status(), Finished);
    EXPECT_FALSE(Button());
    EXPECT_EQ(client->myEventsCalls, 1);
}

TEST_F(EventsFixture, AMissingStartConversationIsLoggedAndTheEventStillRuns) {
    // Loads the database again without the start conversation, in place of the one from SetUp.
    ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database(false)));
    AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24);
    Run(3);
    EXPECT_EQ(Status(), static_cast<int>(EventStatus::Started));
    EXPECT_TRUE(Button());
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "events/zpa/cs_start"));
}

TEST_F(EventsFixture, AFailedServerListLeavesTheEventFinishedWithoutRewards) {
    client->failMyEvents = true;
    AddEvent(Noon.AddHours(-30), Noon.AddHours(-26), 24);
    Run(0.2);
    EXPECT_EQ(Status(), Finished);
    // The failed finishing must leave the queue.
    EXPECT_FALSE(game::ActivitiesHelper::IsQueued("eventEnd: 7"));
}

TEST_F(EventsFixture, TheReleaseTellsTheServerEndsTheCountdownAndDestroysTheEntity) {
    AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24)->StartedCutsceneShowed = true;
    Run(0.2);
    ASSERT_TRUE(game::EventStatusSystem::HasTimer(EventId));
    // Sets the status by hand, so the release is tested without the finishing sequence that
    // normally leads to it.
    Entity()->ReplaceEventStatusData(EventStatus::Release);
    Run(0.2);
    EXPECT_EQ(Status(), Gone);
    EXPECT_FALSE(game::EventStatusSystem::HasTimer(EventId));
    EXPECT_EQ(client->finished, std::vector<uint32_t>{static_cast<uint32_t>(GroupId)});
    EXPECT_EQ(ButtonsOnHud(), 0);
}

TEST_F(EventsFixture, TwoOverlappingButtonCreationsLeaveOneButton) {
    AddEvent(Noon.AddHours(-1), Noon.AddHours(1), 24);
    // Both evaluations in one frame: the first button is still loading when the second asks.
    systems->Execute();
    // No runtime step lies between the two Execute calls, so the first load can't complete before
    // the second request.
    Entity()->ReplaceEventData(EventId, true);
    systems->Execute();
    Run(0.5);
    // Both loads have had time to end, so a surplus button would be counted here even if the
    // entity held the other one.
    EXPECT_EQ(ButtonsOnHud(), 1);
    EXPECT_TRUE(Button());
}

TEST_F(EventsFixture, TwoQuickTapsOnTheEventButtonStartOneWindowRequest) {
    AddEvent(Noon.AddHours(-2), Noon.AddHours(-1), 24)->StartedCutsceneShowed = true;
    Run(0.2);
    ASSERT_TRUE(Button());
    // Keeps the first request open, so the second tap falls inside it.
    client->holdLeaderBoard = true;
    Button()->OnClickAction();
    Button()->OnClickAction();
    Run(0.1);
    EXPECT_EQ(client->leaderBoardCalls, 1);
    client->holdLeaderBoard = false;
    Run(0.1);
    // The guard lasts only as long as the request: once the load has ended, a new tap starts
    // another one immediately.
    Button()->OnClickAction();
    EXPECT_EQ(client->leaderBoardCalls, 2);
}

}  // namespace
