/*
 * Builds a complete scene before each test, then lets the test set inputs, run frames and read the
 * results from entities, the HUD, the recorded windows and the client's counters. An event exists
 * in two places tied by its id: a record in the saved config, which holds its lasting state, and
 * an entity, which the status system evaluates. The client reads its fields when a call is made,
 * so a test must set them before the frames in which the game asks. Static state outlives a
 * fixture and is put back after each test.
 */
#pragma once
// A location scene for the timed events on the virtual clock: the sample HUD with an event-button
// template, a dialogue database with the event conversations, a server stand-in that answers the
// event calls from a script, a reward-window factory whose windows the test completes or drops,
// and the status machine run with the save system every frame.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/events/EventStatusSystem.h"
#include "activities/events/EventsHelper.h"
#include "activities/events/VoriruredHUDButton.h"
#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/OffersMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "platform/tasks/Async.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "protocol/auth.pb.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"
#include "services/saves/SaveDataSystem.h"
#include "services/time/ServerTime.h"
#include "testkit/RewardWindows.h"
#include "testkit/WindowScene.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "tests/support/TitledConversations.h"

namespace events_test {

using platform::DateTime;
using platform::Ref;

// The registered template and GlobalUI's button reference both use this key; if they differed, no
// event button could be loaded.
inline constexpr const char* ButtonKey = "EventButtonAsset";
inline constexpr uint64_t EventId = 7;
// Differs from EventId so that passing one for the other shows up in the checks. Records hold it
// in 64 bits while the client calls take 32, hence the casts in the tests.
inline constexpr uint64_t GroupId = 70;

// Wednesday noon.
inline const DateTime Noon(2025, 1, 1, 12, 0, 0, platform::DateTimeKind::Utc);
// Records keep their times as Unix milliseconds.
inline int64_t Ms(const DateTime& at) { return game::ServerTime::ToUnixTimeMs(at); }

// Passing false names the start conversation as the title to leave out; the closing ones stay
// available.
inline std::string Database(bool withStart = true) {
    return testsupport::TitledConversations({"events/zpa/cs_start", "events/zpa/cs_first", "events/zpa/cs_prize",
                                             "events/zpa/cs_active", "events/zpa/cs_passive"},
                                            withStart ? "" : "events/zpa/cs_start");
}

// The server's side of the event calls, answered from fields the test sets.
class FakeEventsClient final : public game::NetworkClient {
public:
    std::vector<morv::common::ActiveEvent> myEvents;
    bool failMyEvents = false;
    uint64_t score = 0;
    int myEventsCalls = 0;
    // Group ids in the order of the calls, so tests can check both the target and that there was
    // no repeat.
    std::vector<uint32_t> finished;
    std::vector<std::pair<uint32_t, int32_t>> personalRewards;

    platform::Task<Ref<morv::common::ActiveEvents>> GetMyEvents() override {
        // Counted before the failure check, so a failed call counts too.
        ++myEventsCalls;
        // Thrown inside a coroutine, so the error travels in the task to whoever awaits it, like a
        // failed network call.
        if (failMyEvents) throw platform::InvalidOperationError("unavailable");
        auto list = platform::MakeRef<morv::common::ActiveEvents>();
        // Each answer is a copy, so a caller that changes the list can't alter what the test set
        // up.
        for (const morv::common::ActiveEvent& e : myEvents) *list->add_events() = e;
        co_return list;
    }
    platform::Task<bool> FinishEvent(uint32_t groupID) override {
        finished.push_back(groupID);
        co_return true;
    }
    platform::Task<bool> UpdatePersonalReward(uint32_t groupID, int32_t index) override {
        personalRewards.emplace_back(groupID, index);
        co_return true;
    }
    // Ignores the group id: every group has the same score.
    platform::Task<uint64_t> GetScore(uint32_t) override { co_return score; }
    platform::Task<Ref<::User>> Auth(std::string) override { co_return platform::MakeRef<::User>(); }

    // Not used by the events.
    void Initialize(Ref<game::NetworkConfig>) override {}
    // This call and the ones below complete at once with empty, false, null or failed answers. A
    // test that comes to depend on one needs a real answer written here, as the class is final.
    platform::Task<void> InitServerTime() override { co_return; }
    platform::Task<std::string> Login(const game::AuthCredential&) override { co_return std::string(); }
    platform::Task<void> StartSession() override { co_return; }
    platform::Task<game::MetaDataResponse> GetPlayerMetaData(game::MetaDataRequest) override { co_return game::MetaDataResponse{}; }
    platform::Task<game::UploadDataResponse> UploadPlayerData(game::UploadDataRequest) override { co_return game::UploadDataResponse{}; }
    platform::Task<game::PlayerDataResponse> LoadPlayerData(game::PlayerLoadDataRequest) override { co_return game::PlayerDataResponse{}; }
    platform::Task<game::DeleteProfileDataResult> DeletePlayerData(game::DeleteProfileDataRequest) override {
        co_return game::DeleteProfileDataResult::Failed;
    }
    platform::Task<bool> CompletePurchase(std::string, std::string) override { co_return false; }
    void ReInitConnection() override {}
    platform::Task<Ref<morv::common::Configurations>> GetRemoteConfigs() override { co_return nullptr; }
    platform::Task<std::vector<game::ActiveOffer>> GetActiveOffers() override { co_return std::vector<game::ActiveOffer>{}; }
    platform::Task<bool> SetUserInfo(std::string, int32_t) override { co_return false; }
    platform::Task<Ref<morv::common::ResourceList>> GetServerResources() override { co_return nullptr; }
    platform::Task<void> Reset() override { co_return; }
    void Dispose() override {}
    platform::Task<void> Connect(const game::AuthCredential&) override { co_return; }
    platform::Task<void> MakeAdmin() override { co_return; }
    platform::Task<Ref<morv::common::StartedEvents>> GetStartedEvents() override { co_return nullptr; }
    platform::Task<bool> RegisterInEvent(uint32_t) override { co_return false; }
    // Each event-window request that gets past its guards loads the leaderboard once.
    int leaderBoardCalls = 0;
    bool holdLeaderBoard = false;  // the load waits until this is cleared
    platform::Task<Ref<morv::common::LeaderBoard>> GetLeaderBoard(uint32_t) override {
        // Counted before the wait, so a load that is being held already shows in the counter.
        ++leaderBoardCalls;
        // The flag is checked again as frames pass, so clearing it lets the load finish during the
        // following frames.
        co_await platform::Async::WaitWhile([this] { return holdLeaderBoard; });
        co_return platform::MakeRef<morv::common::LeaderBoard>();
    }
    platform::Task<void> LoadPlayerProgress(uint64_t) override { co_return; }
};

inline platform::harness::HarnessConfig FixtureConfig() {
    platform::harness::HarnessConfig config;
    // The virtual clock starts at Noon, so offsets from Noon given to AddEvent are offsets from
    // the start of the test.
    config.clockStart = Noon;
    // Setting the variable to any value, even an empty one, turns the echo on.
    config.echoLog = std::getenv("EVENTS_ECHO") != nullptr;
    config.onStart = [] {
        // The scenes load nothing themselves; Build places the HUD and the other objects.
        for (const char* scene : {"Mansion", "Merge"}) platform::SceneManager::RegisterScene(scene, [] {});
        platform::Content::RegisterTemplate(ButtonKey, [] {
            auto root = platform::GameObject::Create(ButtonKey, platform::TransformKind::Rect);
            root->AddComponent<game::VoriruredHUDButton>();
            return root;
        });
    };
    return config;
}

class EventsFixture : public ::testing::Test {
protected:
    EventsFixture() : runtime(FixtureConfig()) {}

    void SetUp() override { Build(); }
    void TearDown() override {
        // These settings are static. Left alone, switched-off activities or a queued "event: 7"
        // would carry over into the next test, which uses the same event id.
        game::Contexts::set_IsAddressablesInitialized(false);
        game::ContextsFlags::set_NoActivities(false);
        game::ActivitiesHelper::ResetActivities();
    }

    void Build(bool withStartConversation = true) {
        contexts = testkit::StartContexts();
        // Must be in place before AddEvent, which stores its records in the saved part of this
        // config.
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        contexts->offers()->Init();
        platform::SceneManager::LoadScene("Mansion");
        // Gives the scene load a frame to take effect before the HUD is built.
        runtime.Step();
        hud = game::samples::BuildSampleHud(contexts).hud;
        global = testkit::WakeGlobalUI(
            [&](game::GlobalUI& ui) {
                ui._eventButtonReference.key = ButtonKey;
                ui.hud = hud;
            },
            platform::TransformKind::Plain);
        // Windows are added in the order they open, so windows[0] is the first one of the test.
        testkit::RecordRewardWindows(*contexts, windows);
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database(withStartConversation)));
        conversations = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
        client = platform::MakeRef<FakeEventsClient>();
        // The client goes in before Login, which loads the user through it.
        contexts->network()->ReplaceNetworkClient(client);
        Login();
        save = platform::MakeRef<game::SaveDataSystem>(*contexts);
        status = platform::MakeRef<game::EventStatusSystem>(contexts);
        systems = platform::MakeRef<platform::ecs::Systems>();
        // Tests that build a second set of systems repeat this order, status before save.
        systems->Add(status);
        systems->Add(save);
        systems->Initialize();
    }

    // ASSERT_TRUE returns from the function it stands in, which only works in a void function, so
    // Login and Build have to stay void.
    void Login() {
        auto authorization = platform::MakeRef<game::Authorization>();
        contexts->network()->ReplaceAuthorization(authorization);
        authorization->Initialize(*contexts);
        // The token is stored before the user is loaded, so the load finds one.
        platform::ProtectedKeyStore::Set(game::Authorization::TokenKey, "token");
        authorization->StartLoadUser().Forget();
        runtime.StepFrames(2);
        ASSERT_TRUE(authorization->IsAuthorized());
    }

    // A record and its entity: announced at `announce`, started at `start`, `hours` long.
    Ref<game::EventTrackableData> AddEvent(const DateTime& announce, const DateTime& start, int32_t hours,
                                           uint64_t id = EventId) {
        auto record = platform::MakeRef<game::EventTrackableData>();
        record->ID = id;
        // The group is the same whatever id is passed, so the recorded FinishEvent calls can't
        // tell two events apart.
        record->GroupID = GroupId;
        record->AnnouncementDateTimestamp = Ms(announce);
        record->StartDateTimestamp = Ms(start);
        record->Duration = hours;
        // The config and the caller share this record, so tests can change it after the event is
        // added. A second call with the same id replaces the record but still creates another
        // entity.
        game::TrackableConfig::Saved()->Events[id] = record;
        game::OffersEntity* entity = contexts->offers()->CreateEntity();
        entity->AddEventData(id, true);
        return record;
    }
    // Null once the event has been released, since its entity is then destroyed.
    game::OffersEntity* Entity(uint64_t id = EventId) {
        for (game::OffersEntity* entity : *contexts->offers()->GetGroup(game::OffersMatcher::EventData()))
            if (entity->eventData()->id == id) return entity;
        return nullptr;
    }
    // The status, or -1 without one, or -2 without an entity.
    int Status(uint64_t id = EventId) {
        // The two negative results keep "not evaluated to any phase" apart from "released"; they
        // must stay different from every EventStatus value.
        game::OffersEntity* entity = Entity(id);
        if (!entity) return -2;
        return entity->hasEventStatusData() ? static_cast<int>(entity->eventStatusData()->value) : -1;
    }
    platform::Handle<game::VoriruredHUDButton> Button(uint64_t id = EventId) {
        // Gives an empty handle both when the entity is gone and when it has no button.
        game::OffersEntity* entity = Entity(id);
        return entity && entity->hasEventButton() ? entity->eventButton()->value : platform::Handle<game::VoriruredHUDButton>();
    }
    int ButtonsOnHud() {
        return static_cast<int>(hud->LeftPanel->gameObject()->GetComponentsInChildren<game::VoriruredHUDButton>(true).size());
    }
    std::string LastConversation() { return conversations ? conversations->lastConversationStarted() : ""; }

    void Frame() {
        // The systems run first, so work they start can go on in the same frame's step. The clock
        // moves only after the evaluation.
        systems->Execute();
        runtime.Step();
    }
    void Run(double seconds) {
        // A frame counts as 0.02 seconds, so Run(0.2) is 10 frames and Run(3600) is 180000. Adding
        // 0.5 rounds to the nearest frame, so a division that comes out as 9.999 still gives 10.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
    }
    // The event's server message for the finishing sequence.
    static morv::common::ActiveEvent Message(uint32_t place, float score, std::vector<std::pair<int, double>> reward = {{1, 50}},
                                            uint64_t id = EventId) {
        morv::common::ActiveEvent message;
        message.set_id(id);
        message.set_group_id(GroupId);
        message.set_place(place);
        message.set_score(score);
        // With an empty list the loop never touches the reward, and the message goes out without
        // one.
        for (const auto& [type, value] : reward) {
            morv::common::Resource* r = message.mutable_reward()->add_resources();
            r->set_type(type);
            r->set_value(value);
        }
        return message;
    }
    // Each recorded action is its own entity, so the number of matches is how often it happened.
    int Actions(game::ActionType type) {
        int count = 0;
        for (game::PlayerDataEntity* entity : *contexts->playerData()->GetGroup(game::PlayerDataMatcher::Action()))
            if (entity->action()->type == type) ++count;
        return count;
    }

    // Declared first and therefore destroyed last, so the contexts, handles and systems below go
    // while the runtime still exists.
    platform::harness::TestRuntime runtime;
    Ref<game::Contexts> contexts;
    platform::Handle<game::HUD> hud;
    platform::Handle<game::GlobalUI> global;
    platform::Handle<platform::dialogue::ConversationController> conversations;
    Ref<FakeEventsClient> client;
    // Holding references keeps closed windows readable after the game has let go of them.
    std::vector<Ref<game::IRewardWindowBuilder>> windows;
    Ref<game::SaveDataSystem> save;
    Ref<game::EventStatusSystem> status;
    Ref<platform::ecs::Systems> systems;
};

}  // namespace events_test
