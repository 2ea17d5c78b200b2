// The loopback server's event rows through the game's own client: when an event is listed, the
// group and its leaderboard fed by the cup reports, the personal reward index, and the end.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "protocol/DeprecatedFields.h"
#include "protocol/common.pb.h"
#include "tests/activities/events/EventsTestSupport.h"

namespace {

// Runs the real client calls against the loopback server; the helpers turn each asynchronous
// answer into a plain value.
class EventServerTest : public events_test::ServerFixture {
protected:
    // Runs frames until the task is done. A failed call is reported as a test failure and yields a
    // default value instead of throwing.
    template <class T>
    T Await(const platform::Task<T>& task) {
        EXPECT_TRUE(Run([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : T{};
    }
    int StartedCount() { return Await(client->GetStartedEvents())->events_size(); }
    // Expects exactly one joined event; with none it returns an empty message, so events(0) is not
    // read out of range.
    morv::common::ActiveEvent Mine() {
        const auto mine = Await(client->GetMyEvents());
        EXPECT_EQ(mine->events_size(), 1);
        return mine->events_size() > 0 ? mine->events(0) : morv::common::ActiveEvent();
    }
    // The client reports the cups the player holds.
    void Cups(int cups) {
        // The count is a total, not an increase: Cups(5) and then Cups(12) give a score of 12.
        contexts->playerData()->ReplaceEventCup(cups);
        Await(client->RefreshResource(game::Resource(game::ResourceType::EventCup, cups), {}));
    }
};

TEST_F(EventServerTest, ListsAnEventFromItsAnnouncementToItsEnd) {
    LogIn();
    auto event = Event(9);
    event.announcementMs = NowMs + 1000;
    server.AddEvent(event);
    struct Case {
        int64_t nowMs;
        int listed;
    };
    const int64_t end = event.startMs + 24 * 3600000LL;
    // Listed from the announcement itself up to, but not including, the end.
    for (const Case& c : {Case{NowMs, 0}, Case{NowMs + 1000, 1}, Case{end - 1000, 1}, Case{end, 0}}) {
        SCOPED_TRACE(c.nowMs - NowMs);
        // The server clock takes seconds, so differences below 1000 ms would be lost in the
        // division.
        server.SetServerTime(c.nowMs / 1000);
        EXPECT_EQ(StartedCount(), c.listed);
    }
}

TEST_F(EventServerTest, RegistrationJoinsTheGroupWhoseBoardRanksTheReportedCups) {
    auto event = Event(9);
    event.startMs = NowMs - 1000;  // running
    // The first entry is for place 1 and the second for place 2, worth 50 and 10.
    event.rewardsByPlace = {{{17, 50, ""}}, {{17, 10, ""}}};
    server.AddEvent(event);
    server.AddGroupPlayer(9, {1001, "Bot", 3, 7});
    LogIn();
    EXPECT_TRUE(Await(client->RegisterInEvent(9)));
    EXPECT_FALSE(Await(client->RegisterInEvent(10))) << "an event the server does not list";
    const uint32_t group = static_cast<uint32_t>(server.GroupOf(9));

    // Five cups are fewer than Bot's 7, giving place 2 and reward 10. The 12 reported later
    // overtake Bot and give place 1 and reward 50.
    Cups(5);
    auto mine = Mine();
    EXPECT_EQ(mine.group_id(), group);
    EXPECT_EQ(mine.place(), 2u);
    EXPECT_EQ(mine.reward().resources(0).value(), 10);
    EXPECT_EQ(game::protocol::PersonalReward(mine).size(), 1);
    EXPECT_EQ(mine.last_personal_reward_index(), -1);
    EXPECT_FALSE(mine.is_finished());

    Cups(12);
    EXPECT_EQ(Await(client->GetScore(group)), 12u);
    const auto board = Await(client->GetLeaderBoard(group));
    ASSERT_EQ(board->players_size(), 2);
    EXPECT_EQ(board->players(0).identifier(), UserId());
    EXPECT_EQ(board->players(0).place(), 1u);
    EXPECT_EQ(board->players(1).nickname(), "Bot");
    EXPECT_EQ(Mine().reward().resources(0).value(), 50);

    EXPECT_TRUE(Await(client->UpdatePersonalReward(group, 2)));
    // A lower index is still answered with true, so true doesn't mean that the stored index
    // changed.
    EXPECT_TRUE(Await(client->UpdatePersonalReward(group, 1)));
    EXPECT_EQ(Mine().last_personal_reward_index(), 2) << "the index only rises";

    EXPECT_TRUE(Await(client->FinishEvent(group)));
    EXPECT_TRUE(Mine().is_finished());
    Cups(30);
    EXPECT_EQ(Await(client->GetScore(group)), 12u) << "a finished event takes no more cups";

    server.RemoveEvent(9);
    EXPECT_EQ(Await(client->GetMyEvents())->events_size(), 0);
}

TEST_F(EventServerTest, AnEventIsFinishedOnceItsEndHasPassed) {
    server.AddEvent(Event(9));
    LogIn();
    EXPECT_TRUE(Await(client->RegisterInEvent(9)));
    EXPECT_FALSE(Mine().is_finished());
    // Nobody calls FinishEvent here; moving the server clock past the end is enough.
    server.SetServerTime((NowMs + 60000 + 24 * 3600000LL) / 1000);
    EXPECT_TRUE(Mine().is_finished());
}

}  // namespace
