/*
 * Answers questions about the timed events from the offers entities and the saved records, and
 * runs the request that opens the event window. Lookups scan the entity groups on each call and
 * give null or false when the contexts are not there, while creating an event entity throws in
 * that case. The window request loads the leaderboard, queues an action and stays marked as
 * running until that action has run or left the queue. Its flag, the reward flags and the set of
 * finishing events are static state, shared by all callers.
 */
#include "activities/events/EventsHelper.h"

#include <cstdint>
#include <limits>
#include <string>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/activities/ActiveEvents.h"
#include "core/flags/ContextsFlags.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/base/StaticState.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Task.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"

namespace game {

namespace {
constexpr const char* OpenEventWindowAction = "OpenEventWindow";

// The flag belongs to TryOpenWindow, which refuses a second request while it is set.
struct OpenWindowRequest {
    EventsHelper::OpenEventWindowEvent openEventWindowCall;
    bool isLoadingWindowInProcess = false;
};
struct RewardFlags {
    bool personalRewardFinished = false;
    bool commonRewardFinished = false;
};
struct Finishing {
    platform::HashSet<uint64_t> ids;
};

// Clears the request flag however the request ends.
struct RequestEnd {
    ~RequestEnd() { platform::StaticState<OpenWindowRequest>::Get().isLoadingWindowInProcess = false; }
};

// Null before the shared contexts exist, so every caller has to test the result.
OffersContext* Offers() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->offers() : nullptr;
}

}  // namespace

// Logs an id that is too large but still returns a value: 4294967301 becomes 5, the remainder
// after division by 2 to the power of 32.
uint32_t EventsHelper::NarrowId(uint64_t id, const char* what) {
    if (id > std::numeric_limits<uint32_t>::max())
        platform::Debug::LogError("Events: the " + std::string(what) + " " + std::to_string(id) +
                                  " does not fit 32 bits; the server is addressed with its low 32 bits");
    return static_cast<uint32_t>(id);
}

EventsHelper::OpenEventWindowEvent& EventsHelper::OpenEventWindowCall() {
    return platform::StaticState<OpenWindowRequest>::Get().openEventWindowCall;
}

bool& EventsHelper::PersonalRewardFinished() { return platform::StaticState<RewardFlags>::Get().personalRewardFinished; }
bool& EventsHelper::CommonRewardFinished() { return platform::StaticState<RewardFlags>::Get().commonRewardFinished; }

bool EventsHelper::IsWindowRequestRunning() {
    return platform::StaticState<OpenWindowRequest>::Get().isLoadingWindowInProcess;
}

void EventsHelper::SetFinishing(uint64_t id, bool running) {
    auto& ids = platform::StaticState<Finishing>::Get().ids;
    if (running) ids.Add(id);
    else ids.Remove(id);
}

// The two tests cover successive stages: the action waiting in the queue, and the sequence marked
// through SetFinishing. The action name has to match the one EventStatusSystem.cpp queues.
bool EventsHelper::IsFinishing(uint64_t id) {
    return platform::StaticState<Finishing>::Get().ids.Contains(id) ||
           ActivitiesHelper::IsQueued("eventEnd: " + std::to_string(id));
}

// An empty quest list passes without touching the dialogue manager. One quest in any state other
// than Success fails the condition at once.
bool EventsHelper::CheckCondition(const morv::common::EventCondition& condition) {
    if (condition.completed_quests_size() > 0) {
        auto& log = platform::dialogue::DialogueManager::Instance().questLog();
        for (const std::string& quest : condition.completed_quests())
            if (log.GetQuestState(quest) != platform::dialogue::QuestState::Success) return false;
    }
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    // With no player data or no level yet, the player counts as level 0, so a minimum of 0 is
    // still met.
    const int64_t level = data && data->hasLevel() ? data->level()->value : 0;
    return level >= static_cast<int64_t>(condition.min_level());
}

// Safe to repeat for the same event: an existing entity is returned as it is, with its needUpdate
// flag untouched. This keeps one entity per id, on which GetEventEntity relies.
OffersEntity* EventsHelper::StartEvent(const EventTrackableData& activeEvent) {
    OffersContext* offers = Offers();
    if (!offers) throw platform::InvalidOperationError("Events: no offers context to hold the event");
    for (OffersEntity* entity : *offers->GetGroup(OffersMatcher::EventData()))
        if (entity->eventData()->id == activeEvent.ID) return entity;
    OffersEntity* entity = offers->CreateEntity();
    // Adding the data with needUpdate set is what makes EventStatusSystem collect the entity and
    // evaluate its record.
    entity->AddEventData(activeEvent.ID, true);
    return entity;
}

bool EventsHelper::IsActiveEvent() { return ActiveEvents::AnyStarted(); }

bool EventsHelper::IsActiveOrAnnouncementEvent() { return ActiveEvents::AnyStartedOrAnnounced(); }

bool EventsHelper::IsLoggedIn(Contexts& contexts) {
    NetworkContext& network = *contexts.network();
    // The authorization component can be present with an empty value, so the value is tested
    // before it is used.
    return network.hasAuthorization() && network.authorization()->value &&
           network.authorization()->value->IsAuthorized();
}

OffersEntity* EventsHelper::GetEventEntity(uint64_t id) {
    OffersContext* offers = Offers();
    if (!offers) return nullptr;
    for (OffersEntity* entity : *offers->GetGroup(OffersMatcher::EventData()))
        if (entity->eventData()->id == id) return entity;
    return nullptr;
}

// Gives a shared reference, not a copy: the status system sets its flags through it and then saves
// the events.
platform::Ref<EventTrackableData> EventsHelper::GetRecord(uint64_t id) {
    platform::Ref<EventTrackableData> record;
    if (TrackableConfig* config = TrackableConfig::Saved()) config->Events.TryGetValue(id, record);
    return record;
}

// Finished events count as active here; only Release is passed over. With event 3 in Release and
// event 4 Started, an id of 0 yields event 4 and an id of 3 yields false. The output is null
// whenever the result is false.
bool EventsHelper::GetActiveEvent(OffersEntity*& eventData, uint64_t eventId) {
    eventData = nullptr;
    OffersContext* offers = Offers();
    if (!offers) return false;
    for (OffersEntity* entity : *offers->GetGroup(OffersMatcher::EventStatusData())) {
        if (entity->eventStatusData()->value == EventStatus::Release) continue;
        // With an id of 0 an entity without event data can be returned, so such callers must test
        // for the data themselves.
        if (eventId != 0 && (!entity->hasEventData() || entity->eventData()->id != eventId)) continue;
        eventData = entity;
        return true;
    }
    return false;
}

// Translates the event id into the record's group id, under which the server keeps the board. A
// null result does not tell a missing record from a failed call; only the missing record is
// logged.
platform::Task<platform::Ref<morv::common::LeaderBoard>> EventsHelper::LoadLeaderBoard(uint64_t id) {
    TrackableConfig* saved = TrackableConfig::Saved();
    platform::Ref<EventTrackableData> record;
    if (!saved || !saved->Events.TryGetValue(id, record) || !record) {
        platform::Debug::LogError("Events: no saved record of the event " + std::to_string(id) + " for its leaderboard");
        co_return nullptr;
    }
    const platform::Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return nullptr;
    try {
        co_return co_await client->GetLeaderBoard(NarrowId(record->GroupID, "group id"));
    } catch (const std::exception&) {
        co_return nullptr;
    }
}

// Opens the window for the first active event in three steps: load the leaderboard, queue the
// opening, wait until it has run. A call that comes while another is running, or while activities
// are not allowed, returns without doing anything.
platform::Task<void> EventsHelper::TryOpenWindow(WindowSource source) {
    OpenWindowRequest& request = platform::StaticState<OpenWindowRequest>::Get();
    // Held as a copy, not a reference, so the contexts stay alive across the waits below.
    const platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    if (request.isLoadingWindowInProcess || !contexts || ContextsFlags::IsLoading(*contexts) ||
        ContextsFlags::NoActivities() || SceneNames::IsCoreScene())
        co_return;
    // Set only after the refusals above, and the guard follows it directly. A refused call
    // therefore cannot clear the flag of the request that is running, while every later exit does.
    request.isLoadingWindowInProcess = true;
    const RequestEnd end;

    OffersEntity* entity = nullptr;
    if (!GetActiveEvent(entity, 0)) co_return;
    // GetActiveEvent also returns Finished events, which have no window to open from here.
    if (entity->eventStatusData()->value == EventStatus::Finished) co_return;
    if (!entity->hasEventData()) co_return;
    const platform::Ref<morv::common::LeaderBoard> board = co_await LoadLeaderBoard(entity->eventData()->id);
    // Any failed load is shown to the player as missing internet, provided that a windows
    // controller exists to show it.
    if (!board) {
        if (contexts->gameUI()->hasWindowsController())
            ContextsFlags::Windows(*contexts)->Show(WindowType::NoInternet, nullptr, source);
        co_return;
    }
    // The entity may be gone by the time the action runs: it is handed on only while it is the
    // same one.
    const int32_t creationIndex = entity->creationIndex();
    // Shared between the coroutine and the queued action, so the action can still write to it if
    // the coroutine has already ended.
    auto requested = platform::MakeRef<bool>(false);
    ActivitiesHelper::CreateWaiter(OpenEventWindowAction, [board, entity, creationIndex, source, requested] {
        // Being enabled is not proof enough, since the object could be in use for another entity.
        // If the index was 12 when queued and is 15 now, the window is requested with the
        // leaderboard but a null entity.
        OffersEntity* live = entity->isEnabled() && entity->creationIndex() == creationIndex ? entity : nullptr;
        OpenWindow(board, live, source);
        *requested = true;
    });
    // A reset of the queue drops the action without running it: the request then ends too.
    while (!*requested && ActivitiesHelper::IsQueued(OpenEventWindowAction)) co_await platform::Async::NextFrame();
}

// Subscribers must accept a null entity, which TryOpenWindow passes when the event went away while
// the action waited.
void EventsHelper::OpenWindow(const platform::Ref<morv::common::LeaderBoard>& data, OffersEntity* entity,
                              WindowSource source) {
    OpenEventWindowEvent& call = OpenEventWindowCall();
    if (!call.Empty()) call.Invoke(data, entity, source);
}

}  // namespace game
