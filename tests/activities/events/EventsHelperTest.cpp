// The event records refreshed from the server, the entry condition, the event entities, and the
// event-window request with its guards.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities/events/EventsHelper.h"
#include "core/contexts/OffersContext.h"
#include "core/generated/GameUIContext.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "ui/windows/WindowsController.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/common.pb.h"
#include "tests/activities/events/EventsTestSupport.h"

namespace {

using game::EventTrackableData;

// Builds the server message used by the record tests. Each pair is a threshold and a number of
// resources, so {20, 0} gives an entry that lists none. The id 7, group 70 and duration 48 are
// fixed because the update test compares the record with them. The default lastIndex of -1 stands
// for no reward reached yet.
morv::common::ActiveEvent Message(const std::vector<std::pair<uint32_t, int>>& rewards, int32_t lastIndex = -1) {
    morv::common::ActiveEvent event;
    event.set_id(7);
    event.set_group_id(70);
    event.set_announcement_date_timestamp(1000);
    event.set_start_date_timestamp(2000);
    event.set_duration(48);
    event.set_last_personal_reward_index(lastIndex);
    // Each entry: its threshold and how many resources it lists (their value tells them apart).
    int tag = 0;
    for (const auto& [minScore, count] : rewards) {
        auto& entry = *game::protocol::MutablePersonalReward(event).Add();
        entry.set_min_score(minScore);
        // The tag rises for an entry without resources too, so it names the entry's place in the
        // message. For {{10, 1}, {20, 0}, {30, 1}} the first and last entries carry 1 and 3, and 2
        // appears nowhere.
        ++tag;
        for (int i = 0; i < count; ++i) {
            auto& resource = *entry.add_resources();
            resource.set_type(17);
            resource.set_value(tag);
            resource.set_id("r");
        }
    }
    return event;
}

// Each case starts from a record that already holds an index and raised flags, applies one message
// and reads back what survived. A record built straight from a message is checked at the end.
TEST(EventRecordsTest, UpdateDropsEmptyRewardsSortsStablyAndOnlyRaisesTheIndex) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> rewards;
        // The index held before the update; the last field, index, is the one expected after it.
        // The larger of storedIndex and serverIndex must win: 1 and 0 give 1, 0 and 1 give 1.
        int32_t storedIndex;
        int32_t serverIndex;
        std::vector<double> tags;  // the entries kept, in order
        int32_t index;
    };
    // The stable order is visible only through the tags. Thresholds 30, 10, 10 are tagged 1, 2, 3;
    // sorted upwards the two tens come first in their sent order, which gives {2, 3, 1}. An
    // unstable sort could give {3, 2, 1}.
    const std::vector<Case> cases = {
        {"an entry without resources is dropped", {{10, 1}, {20, 0}, {30, 1}}, -1, 1, {1, 3}, 1},
        {"equal thresholds keep the server's order", {{30, 1}, {10, 1}, {10, 1}}, -1, -1, {2, 3, 1}, -1},
        {"a lower server index is ignored", {{10, 1}, {20, 1}}, 1, 0, {1, 2}, 1},
        {"a higher one is taken", {{10, 1}, {20, 1}}, 0, 1, {1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTrackableData record;
        record.PersonalRewardIndex = c.storedIndex;
        // Message sets nothing that speaks of these flags, so they start raised: an update that
        // reset the player's local progress would then fail the check below.
        record.RewardRecieved = record.StartedCutsceneShowed = record.StartedWindowShowed = true;
        record.UpdateData(Message(c.rewards, c.serverIndex));
        std::vector<double> tags;
        for (const auto& reward : record.PersonalRewards) tags.push_back(reward.Resources.elements.at(0).value);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(record.PersonalRewardIndex, c.index);
        EXPECT_TRUE(record.RewardRecieved && record.StartedCutsceneShowed && record.StartedWindowShowed);
        EXPECT_EQ(record.ID, 7u);
        EXPECT_EQ(record.GroupID, 70u);
        EXPECT_EQ(record.Duration, 48);
    }
    // A new record has no earlier index to protect, so the message's -1 is kept and the reward
    // flag starts lowered. The single entry lists two resources to show that the list is taken
    // whole, not just its first element.
    const auto fresh = EventTrackableData::FromMessage(Message({{5, 2}}, -1));
    EXPECT_EQ(fresh->PersonalRewardIndex, -1);
    EXPECT_FALSE(fresh->RewardRecieved);
    ASSERT_EQ(fresh->PersonalRewards.size(), 1u);
    EXPECT_EQ(fresh->PersonalRewards[0].Resources.elements.size(), 2u);
    EXPECT_EQ(fresh->PersonalRewards[0].Resources.elements[0].type, game::ResourceType::Gem);
}

// Sets one player level and two quest states, then asks CheckCondition about each combination.
// Both parts of a condition must hold together, and an empty condition holds.
TEST(EventConditionTest, QuestsMustHaveSucceededAndTheLevelBeReached) {
    platform::harness::TestRuntime runtime;
    auto contexts = game::Contexts::sharedInstance();
    auto& log = platform::dialogue::DialogueManager::Instance().questLog();
    log.SetQuestState("done", platform::dialogue::QuestState::Success);
    log.SetQuestState("open", platform::dialogue::QuestState::Active);
    struct Case {
        const char* name;
        std::vector<std::string> quests;
        uint32_t minLevel;
        bool holds;
    };
    // The player is level 3, so a minimum of 3 passes and 4 fails: the bound is inclusive. In
    // {"done", "open"} the level asks for nothing, so the one unfinished quest alone must turn the
    // answer to false. "missing" is never given a state and counts as not succeeded.
    const std::vector<Case> cases = {
        {"nothing asked holds for every player", {}, 0, true},
        {"the level reached", {}, 3, true},
        {"the level not reached", {}, 4, false},
        {"a succeeded quest", {"done"}, 1, true},
        {"a quest not succeeded", {"done", "open"}, 0, false},
        {"an unknown quest", {"missing"}, 0, false},
    };
    contexts->playerData()->ReplaceLevel(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        morv::common::EventCondition condition;
        condition.set_min_level(c.minLevel);
        for (const auto& quest : c.quests) condition.add_completed_quests(quest);
        EXPECT_EQ(game::EventsHelper::CheckCondition(condition), c.holds);
    }
}

// Covers two things: a second StartEvent for the same id returns the entity already there, and the
// status on that entity drives the three activity queries, each with its own set of accepted
// statuses.
TEST(EventEntitiesTest, StartEventReusesTheEntityAndTheStatusDecidesWhatIsActive) {
    platform::harness::TestRuntime runtime;
    auto contexts = game::Contexts::sharedInstance();
    EventTrackableData record;
    record.ID = 5;
    game::OffersEntity* entity = game::EventsHelper::StartEvent(record);
    EXPECT_TRUE(entity->eventData()->needUpdate);
    // Lowering needUpdate makes a rewrite visible. If the second StartEvent replaced the event
    // data, the flag would be raised again and the check after it would fail.
    entity->ReplaceEventData(5, false);
    EXPECT_EQ(game::EventsHelper::StartEvent(record), entity);
    EXPECT_FALSE(entity->eventData()->needUpdate);

    game::OffersEntity* found = nullptr;
    EXPECT_FALSE(game::EventsHelper::GetActiveEvent(found, 0)) << "no status yet";
    // The expected answers of IsActiveEvent, IsActiveOrAnnouncementEvent and GetActiveEvent, in
    // that order, for one status.
    struct Case {
        game::EventStatus status;
        bool started, activeOrAnnounced, active;
    };
    // The queries differ at the edges: an announced event is not yet started, and a finished one
    // is still found by GetActiveEvent although both other queries deny it. Only Release makes all
    // three answer false.
    for (const Case& c : std::vector<Case>{{game::EventStatus::Announcement, false, true, true},
                                           {game::EventStatus::Started, true, true, true},
                                           {game::EventStatus::Finished, false, false, true},
                                           {game::EventStatus::Release, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        entity->ReplaceEventStatusData(c.status);
        EXPECT_EQ(game::EventsHelper::IsActiveEvent(), c.started);
        EXPECT_EQ(game::EventsHelper::IsActiveOrAnnouncementEvent(), c.activeOrAnnounced);
        // An id of 0 accepts whichever event is active, 5 asks for this one and 6 matches nothing.
        // The entity found is compared right after the first call, before the later calls can
        // write to it again; on failure it must be null, not left from before.
        EXPECT_EQ(game::EventsHelper::GetActiveEvent(found, 0), c.active);
        EXPECT_EQ(found, c.active ? entity : nullptr);
        EXPECT_EQ(game::EventsHelper::GetActiveEvent(found, 5), c.active);
        EXPECT_FALSE(game::EventsHelper::GetActiveEvent(found, 6));
    }
}

constexpr const char* kLeaderBoard = "/PlayerData/GetEventLeaderBoard";

// A started event the player is registered in, the location entered and the window manager up.
class EventWindowRequestTest : public events_test::ServerFixture {
protected:
    // Puts every condition of a window request in place, so that a test has to spoil only one of
    // them. The event is added to the server before the login and the registration, and the saved
    // record and entity are then made by hand, without the start-up system.
    void SetUp() override {
        ServerFixture::SetUp();
        game::Contexts::set_IsAddressablesInitialized(true);
        // Keeps the entity that carries the loading state, so that a test can switch it on and off
        // later.
        loading = contexts->shared()->SetLoading(nullptr);
        game::WindowsConfig config;
        for (auto [name, type] : {std::pair{"Popup", game::WindowType::WarningWindow},
                                  std::pair{"NoInternet", game::WindowType::NoInternet}}) {
            // The asset key equals the window name because Config() registers the content
            // templates under these same names.
            game::WindowProperties window;
            window.name = window.assetReference.key = name;
            window.type = type;
            config.windows.push_back(window);
        }
        windows = game::WindowsController::Create(std::move(config));
        Enter("Mansion");

        server.AddEvent(Event(9));
        LogIn();
        auto registered = client->RegisterInEvent(9);
        ASSERT_TRUE(Run([&] { return registered.IsCompleted(); }));
        auto record = platform::MakeRef<EventTrackableData>();
        record->ID = 9;
        record->GroupID = server.GroupOf(9);
        Saved().Events[9] = record;
        entity = game::EventsHelper::StartEvent(*record);
        entity->AddEventStatusData(game::EventStatus::Started);
        // The listener captures this, so TearDown has to take it off again; left in place, it
        // would be called on a destroyed fixture in a later test.
        game::EventsHelper::OpenEventWindowCall() += listener;
    }
    void TearDown() override {
        game::EventsHelper::OpenEventWindowCall() -= listener;
        game::Contexts::set_IsAddressablesInitialized(false);
    }
    // Runs one frame after the load before handing control back to the test.
    void Enter(const char* scene) {
        platform::SceneManager::LoadScene(scene);
        runtime.Step();
    }
    // The request, run until it ends (or `frames` pass).
    platform::Task<void> Request(int frames = 400) {
        auto task = game::EventsHelper::TryOpenWindow(game::WindowSource::Button);
        // The result of Run is dropped on purpose of the callers' checks: a task still waiting
        // after the last frame is returned like a finished one, so the caller must ask IsCompleted
        // itself.
        Run([&] { return task.IsCompleted(); }, frames);
        return task;
    }

    // What one call of the window delegate received. The board is reduced to whether it was there
    // at all.
    struct Opened {
        bool hasBoard;
        game::OffersEntity* entity;
        game::WindowSource source;
    };
    // Grows by one for each opening, so its size shows both a missing opening and a doubled one.
    std::vector<Opened> opened;
    platform::Delegate<void(const platform::Ref<morv::common::LeaderBoard>&, game::OffersEntity*, game::WindowSource)>
        listener = [this](const platform::Ref<morv::common::LeaderBoard>& board, game::OffersEntity* e,
                          game::WindowSource source) { opened.push_back({board != nullptr, e, source}); };
    game::SharedEntity* loading = nullptr;
    platform::Handle<game::WindowsController> windows;
    game::OffersEntity* entity = nullptr;
};

TEST_F(EventWindowRequestTest, OpensTheWindowWithTheLeaderBoardThroughTheDeferredAction) {
    auto task = Request();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].hasBoard);
    EXPECT_EQ(opened[0].entity, entity);
    EXPECT_EQ(opened[0].source, game::WindowSource::Button);
    EXPECT_FALSE(game::EventsHelper::IsWindowRequestRunning());
}

// Each case raises one obstacle and expects the request to end within three frames without asking
// the server for the board. The obstacle is then removed and a plain request must succeed, which
// shows that a refused request leaves no running state behind.
TEST_F(EventWindowRequestTest, GuardsLeaveTheRequestAtOnce) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    // Lives outside the case's lambda because the task begun when the obstacle is raised is
    // awaited only when it is removed.
    std::optional<platform::Task<void>> running;
    const std::vector<Case> cases = {
        {"a request running",
         [&](bool on) {
             if (on) {
                 // Holding the answer keeps the first request in progress. Waiting until the
                 // server holds it ensures that its call is already in the count read below.
                 server.AddFault(kLeaderBoard, loopback::Fault::Hold());
                 running = game::EventsHelper::TryOpenWindow(game::WindowSource::Default);
                 Run([&] { return server.HeldCount(kLeaderBoard) == 1; });
             } else {
                 server.Release(kLeaderBoard);
                 Run([&] { return running->IsCompleted(); });
                 // The released first request opens the window in the normal way. Its entry is
                 // removed so that the emptiness check speaks only of the refused one.
                 opened.clear();
             }
         }},
        {"loading", [&](bool on) { loading->set_isActive(on); }},
        {"activities off", [&](bool on) { game::ContextsFlags::set_NoActivities(on); }},
        {"a board scene", [&](bool on) { Enter(on ? "Merge" : "Mansion"); }},
        {"a finished event",
         [&](bool on) { entity->ReplaceEventStatusData(on ? game::EventStatus::Finished : game::EventStatus::Started); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        // Read after the obstacle is raised, since the first case makes a board call of its own.
        const int calls = server.CallCount(kLeaderBoard);
        auto task = Request(3);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(server.CallCount(kLeaderBoard), calls);
        c.set(false);
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(game::EventsHelper::IsWindowRequestRunning());
        // Nothing is left behind: the next request opens the window.
        Request();
        EXPECT_EQ(opened.size(), 1u);
        opened.clear();
    }
}

TEST_F(EventWindowRequestTest, WithoutNetworkNoInternetShowsOnceAndTheNextRequestTriesAgain) {
    // The fault is never taken back, yet the second request gets its board: it covers a single
    // call.
    server.AddFault(kLeaderBoard, loopback::Fault::Status(14));
    Request();
    EXPECT_EQ(events_test::NoInternetShown(), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(game::EventsHelper::IsWindowRequestRunning());
    windows->Hide("NoInternet");
    // The condition never holds, so all thirty frames pass. They give the hidden window time to go
    // before the next request, which an open window would keep waiting.
    Run([] { return false; }, 30);
    Request();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(events_test::NoInternetShown(), 1);
}

// The first request outlasts 200 frames behind the popup, while a second one ends within three
// because one is already running. Hiding the popup lets the first finish, and only one opening
// results.
TEST_F(EventWindowRequestTest, AnOpenWindowKeepsTheRequestWaitingUntilItCanRun) {
    windows->Show(std::string("Popup"));
    Run([] { return false; }, 5);
    auto task = Request(200);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(game::EventsHelper::IsWindowRequestRunning());
    auto second = Request(3);
    EXPECT_TRUE(second.IsCompleted()) << "later requests are kept out";
    EXPECT_TRUE(opened.empty());
    windows->Hide("Popup");
    ASSERT_TRUE(Run([&] { return task.IsCompleted(); }));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(game::EventsHelper::IsWindowRequestRunning());
}

TEST_F(EventWindowRequestTest, ADroppedDeferredActionEndsTheRequest) {
    windows->Show(std::string("Popup"));
    auto task = Request(50);
    ASSERT_TRUE(game::ActivitiesHelper::IsQueued("OpenEventWindow"));
    // A progress download resets the waiting actions.
    game::ActivitiesHelper::ResetActivities();
    // The popup is still shown here, so the request can end only because its queued action was
    // dropped, not because the way became free.
    ASSERT_TRUE(Run([&] { return task.IsCompleted(); }, 5));
    EXPECT_FALSE(game::EventsHelper::IsWindowRequestRunning());
    EXPECT_TRUE(opened.empty());
    windows->Hide("Popup");
    Run([] { return false; }, 30);
    Request();
    EXPECT_EQ(opened.size(), 1u) << "later requests still open the window";
}

}  // namespace
