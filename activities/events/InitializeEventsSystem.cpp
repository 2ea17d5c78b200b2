/*
 * Fetches the started and the active events from the server, brings the saved event records into
 * line with them and starts an entity for the records. The work runs in detached coroutines that
 * share one counted State, so a coroutine that resumes after the system is gone still has valid
 * memory and finds `disposed` set. Initialize runs the whole chain: both loads, ActualizeData,
 * then StartEvent for the saved records. Later Filter remembers that a cut-scene source was seen,
 * and Execute runs ActualizeData again once an entity passes the filter.
 */
#include "activities/events/InitializeEventsSystem.h"

#include <exception>
#include <set>
#include <string>
#include <utility>

#include "activities_common/TrackableConfig.h"
#include "activities/events/EventsHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/OffersEntity.h"
#include "core/meta/ImportantActionSources.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Task.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"

namespace game {

using platform::Ref;
using platform::Task;

// Shared with the running loads, which outlive neither the system nor a reload of the scene:
// `disposed` ends them at their next step.
struct InitializeEventsSystem::State {
    Ref<Contexts> contexts;
    Ref<NetworkClient> client;
    Ref<morv::common::StartedEvents> startedEvents;
    Ref<morv::common::ActiveEvents> activeEvents;
    bool initialized = false;
    bool csSource = false;
    bool disposed = false;
};

namespace {

using State = InitializeEventsSystem::State;
// The important-action source under which cut-scenes run.
constexpr const char* CutSceneSource = "cs";

// An answer already held is kept: the loop is then not entered and no request goes out.
Task<void> LoadStartedEvents(Ref<State> state) {
    while (!state->startedEvents && !state->disposed) {
        try {
            if (state->client) state->startedEvents = co_await state->client->GetStartedEvents();
        } catch (const std::exception&) {
        }
        if (state->disposed || state->startedEvents) break;
        // The wait stands after the try block because C++ allows no co_await inside a handler. An
        // exception, a null answer and a missing client all end up here and lead to another
        // attempt.
        co_await platform::Async::Delay(InitializeEventsSystem::TimeOut);
    }
}

Task<void> LoadActiveEvents(Ref<State> state) {
    // The held list is dropped first, so this load, unlike the one above, asks the server on every
    // call. Until the answer arrives, other coroutines sharing the state see no active events and
    // skip the work that needs them.
    state->activeEvents = nullptr;
    while (!state->activeEvents && !state->disposed) {
        try {
            if (state->client) state->activeEvents = co_await state->client->GetMyEvents();
        } catch (const std::exception&) {
        }
        if (state->disposed || state->activeEvents) break;
        co_await platform::Async::Delay(InitializeEventsSystem::TimeOut);
    }
}

// Turns an active event into a saved record, starts it and saves. An id that the current list
// lacks, or an event already finished, changes nothing. The pointer into the list stays good
// because nothing here suspends.
void RegisterActiveEvents(State& state, uint64_t eventId, TrackableConfig& config) {
    if (!state.activeEvents) return;
    const morv::common::ActiveEvent* found = nullptr;
    for (const morv::common::ActiveEvent& event : state.activeEvents->events())
        if (event.id() == eventId) {
            found = &event;
            break;
        }
    if (!found || found->is_finished()) return;
    // A refresh and a registration may both get here: the first record of an id stays.
    if (config.Events.ContainsKey(eventId)) return;
    Ref<EventTrackableData> record = EventTrackableData::FromMessage(*found);
    config.Events[eventId] = record;
    EventsHelper::StartEvent(*record);
    state.contexts->playerData()->Save(DataTypes::Events);
}

// The event is taken by value so that the coroutine has its own copy across the waits. An event
// whose condition fails is left alone before any request is made.
Task<void> Register(Ref<State> state, morv::common::Event eventData, TrackableConfig* config) {
    if (!EventsHelper::CheckCondition(eventData.condition())) co_return;
    const uint32_t id = EventsHelper::NarrowId(eventData.id(), "event id");
    bool registered = false;
    while (!registered) {
        try {
            // The refresh is part of the attempt: if it throws, the registration is not sent, and
            // after the delay both are tried again.
            co_await state->contexts->playerData()->RefreshCommonStatisticResource(ResourceType::EventCup);
            if (state->disposed) co_return;
            if (state->client) registered = co_await state->client->RegisterInEvent(id);
        } catch (const std::exception&) {
            registered = false;
        }
        if (state->disposed) co_return;
        if (!registered) co_await platform::Async::Delay(InitializeEventsSystem::TimeOut);
        if (state->disposed) co_return;
    }
    // The list held so far may date from before the registration, so it is loaded anew;
    // RegisterActiveEvents can only make a record from an event it finds there.
    co_await LoadActiveEvents(state);
    if (state->disposed) co_return;
    RegisterActiveEvents(*state, eventData.id(), *config);
}

Task<void> ActualizeData(Ref<State> state) {
    TrackableConfig* config = TrackableConfig::Saved(*state->contexts);
    if (!config) {
        platform::Debug::LogError("Events: no saved activities to bring up to date");
        co_return;
    }
    // The local reference keeps the message alive while Register suspends in the middle of the
    // loop.
    if (const Ref<morv::common::StartedEvents> started = state->startedEvents) {
        for (const morv::common::Event& event : started->events()) {
            if (config->Events.ContainsKey(event.id())) continue;
            co_await Register(state, event, config);
            if (state->disposed) co_return;
        }
    }
    // This reference is taken after the registrations, so it sees the list they reloaded, and it
    // holds that list even if another load clears the shared one.
    if (const Ref<morv::common::ActiveEvents> active = state->activeEvents) {
        std::set<uint64_t> listed;
        for (const morv::common::ActiveEvent& event : active->events()) {
            // The id is noted before any branch can skip the event, so a record whose reward was
            // received is left as it is but still counts as listed.
            listed.insert(event.id());
            Ref<EventTrackableData> record;
            if (config->Events.TryGetValue(event.id(), record) && record) {
                if (record->RewardRecieved) continue;
                record->UpdateData(event);
                // Only this event's entity is asked to evaluate again: another event's entity
                // keeps its own id.
                OffersEntity* entity = nullptr;
                if (EventsHelper::GetActiveEvent(entity, event.id())) entity->ReplaceEventData(event.id(), true);
            } else if (!config->Events.ContainsKey(event.id()) && EventsHelper::CheckCondition(event.condition())) {
                RegisterActiveEvents(*state, event.id(), *config);
            }
        }
        // The server is the authority on which events exist; a record whose finishing sequence is
        // queued or running stays until that sequence is done with it.
        for (const uint64_t id : config->Events.Keys()) {
            // With records 3, 5 and 8 and a list of 3 and 8, only 5 gets past this test.
            if (listed.count(id)) continue;
            if (EventsHelper::IsFinishing(id)) {
                platform::Debug::Log("Events: the event " + std::to_string(id) +
                                     " is no longer listed; its record stays while it finishes");
                continue;
            }
            config->Events.Remove(id);
        }
        try {
            // A failed save is only logged; the records in memory keep their changes and the run
            // goes on.
            co_await state->contexts->playerData()->SaveForceAsync(DataTypes::Events);
        } catch (const std::exception& e) {
            platform::Debug::LogError(std::string("Events: the events could not be saved: ") + e.what());
        }
        if (state->disposed) co_return;
    }
    co_await LoadStartedEvents(state);
}

// Both loads come before ActualizeData, which skips the part whose list is null. Without a login
// nothing is loaded and `initialized` stays false, so a later Initialize can try again.
Task<void> LoadData(Ref<State> state) {
    if (!EventsHelper::IsLoggedIn(*state->contexts)) co_return;
    co_await LoadStartedEvents(state);
    if (state->disposed) co_return;
    co_await LoadActiveEvents(state);
    if (state->disposed) co_return;
    co_await ActualizeData(state);
    if (state->disposed) co_return;
    state->initialized = true;
}

// The saved records are started even when LoadData ended early for want of a login.
Task<void> InitializeAsync(Ref<State> state) {
    co_await LoadData(state);
    if (state->disposed) co_return;
    TrackableConfig* config = TrackableConfig::Saved(*state->contexts);
    if (!config) co_return;
    for (const uint64_t id : config->Events.Keys()) {
        Ref<EventTrackableData> record;
        if (config->Events.TryGetValue(id, record) && record) EventsHelper::StartEvent(*record);
    }
}

Ref<platform::ecs::Collector<MetaDataEntity>> SourcesCollector(const Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->metaData()->CreateCollector({MetaDataMatcher::ImportantActionSources().Added()});
}

}  // namespace

InitializeEventsSystem::InitializeEventsSystem(Ref<Contexts> contexts)
    : ReactiveSystem(SourcesCollector(contexts)), _state(platform::MakeRef<State>()) {
    // The collector was built from `contexts` in the base initializer, so the reference can be
    // moved away only here.
    _state->contexts = std::move(contexts);
    _state->client = NetworkClient::FromContext();
}

InitializeEventsSystem::~InitializeEventsSystem() { _state->disposed = true; }

void InitializeEventsSystem::Initialize() {
    if (_state->initialized) return;
    InitializeAsync(_state).Forget();
}

bool InitializeEventsSystem::IsInitialized() const { return _state->initialized; }

bool InitializeEventsSystem::Filter(MetaDataEntity* entity) {
    // The flag is latched, not recomputed: the cut-scene source may be gone by the time no
    // important action is left. Changes during the action are noted here but do not reach Execute.
    if (!_state->csSource)
        _state->csSource = entity->hasImportantActionSources() && entity->importantActionSources()->sources &&
                           entity->importantActionSources()->sources->Contains(CutSceneSource);
    return !_state->contexts->metaData()->IsImportantAction();
}

void InitializeEventsSystem::Execute(std::vector<MetaDataEntity*>&) {
    if (!_state->csSource) return;
    // Cleared before the refresh starts, so one cut-scene leads to one refresh; it is also used up
    // when the started events are not loaded yet or the player is not logged in.
    _state->csSource = false;
    if (_state->startedEvents && EventsHelper::IsLoggedIn(*_state->contexts)) ActualizeData(_state).Forget();
}

}  // namespace game
