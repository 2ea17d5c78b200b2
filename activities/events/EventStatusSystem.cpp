/*
 * Moves each timed event through announcement, start, finish and release by comparing its saved
 * record with the server clock. Collected entities reach CheckData, which picks the phase and
 * hands over to the free functions of the unnamed namespace. From there one-second countdowns
 * carry the event on: the announcement countdown ends in the start, and the countdown of the
 * started event ends in the finish. Countdown callbacks hold the event id instead of an entity
 * pointer, so entity and record are looked up again at every step. The timer sets live in static
 * state shared by all instances, with one slot per event id.
 */
#include "activities/events/EventStatusSystem.h"

#include <map>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/events/EventsHelper.h"
#include "activities/events/VoriruredHUDButton.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/OffersMatcher.h"
#include "core/helpers/TimeHelper.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"
#include "services/time/ServerTime.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"

namespace game {

namespace {

using platform::DateTime;
using platform::Ref;

// Shared by the free functions and the system's static methods, so a countdown keeps its slot when
// the system that started it is gone. The map key is the event id.
struct Timers {
    platform::Event<const std::string&> timerUpdate;
    // The running countdown of each event; replaced as a whole when a new one starts.
    std::map<uint64_t, Ref<platform::CompositeDisposable>> compositeDisposable;
};
Timers& S() { return platform::StaticState<Timers>::Get(); }

// Lets the constructor reject null inside its initializer list, before the base class needs the
// offers context.
const Ref<Contexts>& Require(const Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts;
}

std::string Id(uint64_t id) { return std::to_string(id); }

// Without shared contexts nothing is written, and the changed flags stay in memory only.
void SaveEvents() {
    if (const Ref<Contexts>& contexts = Contexts::sharedInstance()) contexts->playerData()->Save(DataTypes::Events);
}

bool IsLoggedIn() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts && EventsHelper::IsLoggedIn(*contexts);
}

DateTime StartOf(const EventTrackableData& record) { return ServerTime::FromUnixTimeMs(record.StartDateTimestamp); }
// Duration counts in hours: a start at 10:00 with a Duration of 48 ends at 10:00 two days later.
// The fallback keeps comparisons with the current time meaningful when the sum cannot be
// represented.
DateTime EndOf(const EventTrackableData& record) {
    try {
        return StartOf(record).AddHours(record.Duration);
    } catch (const platform::Exception&) {
        // An end beyond the calendar never comes; one before it has already come.
        return record.Duration > 0 ? DateTime::MaxValue() : DateTime::MinValue();
    }
}

// A fresh timer set for the event: the old countdown (of this or an earlier system) ends.
platform::CompositeDisposable& ReplaceTimers(uint64_t id) {
    // The new set is in the slot before the old one is disposed, so code that runs during disposal
    // already finds the new set. The slot owns the returned set, so the reference holds only until
    // the next replacement or DisposeTimers for this id.
    Ref<platform::CompositeDisposable>& slot = S().compositeDisposable[id];
    const Ref<platform::CompositeDisposable> old = std::exchange(slot, platform::MakeRef<platform::CompositeDisposable>());
    if (old) old->Dispose();
    return *slot;
}

void DisposeTimers(uint64_t id) {
    auto it = S().compositeDisposable.find(id);
    if (it == S().compositeDisposable.end()) return;
    // The entry leaves the map before disposal, so HasTimer already answers false while the
    // countdown is being taken down.
    const Ref<platform::CompositeDisposable> old = std::move(it->second);
    S().compositeDisposable.erase(it);
    if (old) old->Dispose();
}

// A failure is logged and not thrown, because FirstShowEvent must still go on to StartEventFlow
// afterwards.
void StartConversation(const char* title) {
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    if (!controller || !controller->StartConversation(title))
        platform::Debug::LogError(std::string("The event conversation \"") + title + "\" could not start; the event goes on without it.");
}

// Sends the time left to the event's button, if it has one by now, and then to the TimerUpdate
// listeners. With a target of 12:00:00 and a server time of 11:58:30, the formatted span is 90
// seconds. The button loads asynchronously, so early ticks may find none.
void UpdateTime(uint64_t id, const DateTime& target) {
    const std::string text = TimeHelper::FormattedDate(target - ServerTime::UtcNow());
    if (OffersEntity* entity = EventsHelper::GetEventEntity(id); entity && entity->hasEventButton())
        if (const platform::Handle<VoriruredHUDButton>& button = entity->eventButton()->value) button->SetTime(text);
    if (EventStatusSystem::TimerUpdate().Count() > 0) EventStatusSystem::TimerUpdate()(text);
}

// Loads the button under the HUD's left panel and attaches it to the event's entity once it
// arrives. Callers must already have found that entity: this implies that the shared contexts
// exist, which are dereferenced here without a test. With no template or no panel the event runs
// on without a button.
void AddButton(uint64_t id, bool mark, bool withUpdateTimer, DateTime target) {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext& gameUI = *contexts->gameUI();
    auto* global = gameUI.hasGlobalUI() ? dynamic_cast<GlobalUI*>(gameUI.globalUI()->value.Get()) : nullptr;
    platform::Handle<HUD> hud = HUD::From(contexts.get());
    if (!global || !global->EventButtonReference().RuntimeKeyIsValid()) {
        platform::Debug::LogError("Event " + Id(id) + ": no event button template on the global UI; the event has no button.");
        return;
    }
    if (!hud || !hud->LeftPanel) {
        platform::Debug::LogError("Event " + Id(id) + ": no HUD left panel; the event has no button.");
        return;
    }
    const std::string key = global->EventButtonReference().key;
    Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(key, hud->LeftPanel->transform());
    // Only values are captured, since the entity may be destroyed or change status while the
    // content loads. The entity is therefore looked up again by id on completion.
    handle->OnCompleted([id, mark, withUpdateTimer, target, key](platform::AsyncOperation& operation) {
        auto& loaded = static_cast<platform::ContentHandle<platform::GameObject>&>(operation);
        platform::Handle<platform::GameObject> object = loaded.Result();
        if (loaded.Status() == platform::AsyncOperationStatus::Failed || !object) {
            platform::Debug::LogError("Event " + Id(id) + ": its button \"" + key + "\" could not be loaded; the event has no button.");
            return;
        }
        platform::Handle<VoriruredHUDButton> button = object->GetComponentInChildren<VoriruredHUDButton>(true);
        OffersEntity* entity = EventsHelper::GetEventEntity(id);
        // One button per event: a second creation that overlapped the first, or a button that
        // arrives after the event finished, goes again rather than stay on the HUD for good.
        const bool wanted = entity && button &&
                            !(entity->hasEventButton() && entity->eventButton()->value) &&
                            !(entity->hasEventStatusData() && (entity->eventStatusData()->value == EventStatus::Finished ||
                                                               entity->eventStatusData()->value == EventStatus::Release));
        if (!wanted) {
            if (entity && !button)
                platform::Debug::LogError("Event " + Id(id) + ": its button \"" + key + "\" has no event button.");
            // The whole loaded object goes, not just the button component, as nothing else refers
            // to it.
            platform::Object::Destroy(object);
            return;
        }
        // Attached before UpdateTime, which finds the button through the entity and would
        // otherwise leave it without text until the next tick.
        entity->ReplaceEventButton(button);
        if (withUpdateTimer)
            UpdateTime(id, target);
        else
            button->SetTime("");
        EventsHelper::MarkUI(mark);
    });
}

void FirstShowEvent(uint64_t id);
void StartEventFlow(uint64_t id);
platform::Task<void> FinishEvent(uint64_t id);

// Plays the opening conversation first if the record says it has not been shown, otherwise goes
// straight to the countdown. The time is not tested here, so callers must know that the start has
// been reached.
void StartEvent(uint64_t id) {
    if (ContextsFlags::NoActivities()) return;
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) return;
    if (record->StartedCutsceneShowed) {
        StartEventFlow(id);
        return;
    }
    const std::string action = "event: " + Id(id);
    // An event can be evaluated again while its action still waits. Removing the action of the
    // same name first keeps a single opening queued for each event.
    ActivitiesHelper::RemoveAction(action);
    ActivitiesHelper::CreateWaiter(action, [id] { FirstShowEvent(id); });
}

// Counts down to the start and then calls StartEvent. For a start at 12:00:00, a tick at 11:59:59
// still updates the text, while a tick at 12:00:00 fails the TakeWhile test and so completes the
// sequence.
void StartAnnouncement(uint64_t id, DateTime start) {
    if (ContextsFlags::NoActivities()) return;
    OffersEntity* entity = EventsHelper::GetEventEntity(id);
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!entity || !record) return;
    if (!entity->hasEventButton()) AddButton(id, false, true, start);
    ReplaceTimers(id).Add(platform::Observables::Interval(1.0f)
                              .TakeWhile([start](int64_t) { return start > ServerTime::UtcNow(); })
                              .Subscribe([id, start](int64_t) { UpdateTime(id, start); }, [](std::exception_ptr) {},
                                         [id] { StartEvent(id); }));
    // Writing the status makes the collector pick the entity up again. That pass does nothing,
    // because CheckData has cleared needUpdate by then and the status is not Release.
    entity->ReplaceEventStatusData(EventStatus::Announcement);
    if (!record->StartedWindowShowed) {
        ActivitiesHelper::CreateWaiter("StartAnnouncement: " + Id(id),
                                       [] { EventsHelper::TryOpenWindow(WindowSource::Default).Forget(); });
        // Once per event, whether or not the player gets to see it.
        record->StartedWindowShowed = true;
        SaveEvents();
    }
}

void FirstShowEvent(uint64_t id) {
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) {
        platform::Debug::Log("Event " + Id(id) + ": no record any more; its start is skipped.");
        return;
    }
    // Saved before the conversation begins, so a later evaluation goes directly to StartEventFlow
    // even if the conversation was cut short or could not start.
    record->StartedCutsceneShowed = true;
    SaveEvents();
    StartConversation(EventsHelper::StartedCS);
    StartEventFlow(id);
    ActivitiesHelper::RemoveAction("event: " + Id(id));
}

// Counts down to the end and then runs FinishEvent. ReplaceTimers drops what is left of the
// announcement countdown, so the two never write different times to the same button.
void StartEventFlow(uint64_t id) {
    OffersEntity* entity = EventsHelper::GetEventEntity(id);
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!entity || !record) return;
    const DateTime end = EndOf(*record);
    if (!entity->hasEventButton()) AddButton(id, false, true, end);
    ReplaceTimers(id).Add(platform::Observables::Interval(1.0f)
                              .TakeWhile([end](int64_t) { return end > ServerTime::UtcNow(); })
                              .Subscribe([id, end](int64_t) { UpdateTime(id, end); }, [](std::exception_ptr) {},
                                         [id] { FinishEvent(id).Forget(); }));
    entity->ReplaceEventStatusData(EventStatus::Started);
}

// Ends the event on the screen first, then asks the server for its entry and queues the finishing
// sequence. The local part needs no login. If the server's list does not contain the id, nothing
// is queued and the event stays Finished.
platform::Task<void> FinishEvent(uint64_t id) {
    if (OffersEntity* entity = EventsHelper::GetEventEntity(id)) {
        // Set before the button is removed and before the wait for the server: a button still
        // loading sees Finished on arrival and destroys itself.
        entity->ReplaceEventStatusData(EventStatus::Finished);
        if (entity->hasEventButton()) {
            if (const platform::Handle<VoriruredHUDButton> button = entity->eventButton()->value)
                platform::Object::Destroy(button->gameObject());
            entity->RemoveEventButton();
        }
    }
    if (!IsLoggedIn()) co_return;
    const Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    Ref<morv::common::ActiveEvents> events;
    try {
        events = co_await client->GetMyEvents();
    } catch (const std::exception& e) {
        // Stays Finished without rewards until the next evaluation.
        platform::Debug::LogWarning("Event " + Id(id) + ": the server's event list failed (" + e.what() + ").");
        co_return;
    }
    if (!events) co_return;
    for (const morv::common::ActiveEvent& activeEvent : events->events()) {
        if (activeEvent.id() != id) continue;
        const std::string action = "eventEnd: " + Id(id);
        // Drops an action left by an earlier evaluation, so the finishing sequence is not queued
        // twice. EventsHelper::IsFinishing looks for this exact name, so both must change
        // together.
        ActivitiesHelper::RemoveAction(action);
        // The action captures its own copy of the message, because it can run after this coroutine
        // and its event list are gone.
        if (!ContextsFlags::NoActivities())
            ActivitiesHelper::CreateWaiter(action, [activeEvent] { EventsHelper::FinishEvent(activeEvent).Forget(); });
        co_return;
    }
}

// Release starts this without waiting for it, so the server's answer has no influence on the local
// cleanup. It sends the group id, not the event id.
platform::Task<void> TellServerFinished(uint64_t groupId) {
    const Ref<NetworkClient> client = NetworkClient::FromContext();
    if (!client) co_return;
    try {
        co_await client->FinishEvent(EventsHelper::NarrowId(groupId, "group id"));
    } catch (...) {
        // Released locally anyway.
    }
}

// Can only switch the mark on; a missing reward leaves the mark as it is.
platform::Task<void> UpdateMark() {
    if (!IsLoggedIn()) co_return;
    const bool hasReward = co_await EventsHelper::HasPersonalReward();
    if (hasReward) EventsHelper::MarkUI(true);
}

}  // namespace

// Collects an entity when event data or a status is added to it, which covers both new events and
// those set to Release. The base is initialized before the member, so the contexts are read here
// before they are moved away.
EventStatusSystem::EventStatusSystem(Ref<Contexts> contexts)
    : ReactiveSystem(Require(contexts)->offers()->CreateCollector(
          {OffersMatcher::AnyOf({OffersMatcher::EventData(), OffersMatcher::EventStatusData()}).Added()})),
      _contexts(std::move(contexts)) {}

// The countdowns of all events raise this one event, and the text carries no id.
platform::Event<const std::string&>& EventStatusSystem::TimerUpdate() { return S().timerUpdate; }

bool EventStatusSystem::HasTimer(uint64_t id) {
    auto it = S().compositeDisposable.find(id);
    // An entry alone is not enough: ReplaceTimers puts an empty set in the slot before the
    // countdown is added to it.
    return it != S().compositeDisposable.end() && it->second && it->second->Count() > 0;
}

void EventStatusSystem::Activate() {
    ReactiveSystem::Activate();
    UpdateMark().Forget();
}

// Accepts everything, as the tests are made in Execute on the state the entity has at that moment.
bool EventStatusSystem::Filter(OffersEntity*) { return true; }

void EventStatusSystem::Execute(std::vector<OffersEntity*>& entities) {
    for (OffersEntity* entity : entities) {
        // Since collection the entity may have been destroyed, and an entity can also be collected
        // for its status alone. CheckData and Release both read the event data without a test.
        if (!entity->isEnabled() || !entity->hasEventData()) continue;
        if (entity->eventData()->needUpdate)
            CheckData(entity);
        else if (entity->hasEventStatusData() && entity->eventStatusData()->value == EventStatus::Release)
            Release(entity);
    }
}

// Chooses the phase from the saved record. The finish is tested first, so an event that was over
// before the game looked at it skips announcement and opening. An event whose announcement time
// has not passed gets no status and no timer.
void EventStatusSystem::CheckData(OffersEntity* entity) {
    const uint64_t id = entity->eventData()->id;
    const Ref<EventTrackableData> record = EventsHelper::GetRecord(id);
    if (!record) {
        platform::Debug::LogError("Event " + Id(id) + " has no saved record; it is not evaluated.");
        entity->eventData()->needUpdate = false;
        return;
    }
    if (record->RewardRecieved) {
        Release(entity);
        return;
    }
    _events.emplace(id, entity);
    const DateTime now = ServerTime::UtcNow();
    const DateTime start = StartOf(*record);
    if (record->IsServerFinished || now >= EndOf(*record))
        FinishEvent(id).Forget();
    else if (now > start)
        StartEvent(id);
    else if (now > ServerTime::FromUnixTimeMs(record->AnnouncementDateTimestamp))
        StartAnnouncement(id, start);
    // In place: a replacement would collect the entity again.
    entity->eventData()->needUpdate = false;
    UpdateMark().Forget();
}

// Removes every local trace of the event. The id is copied first because the event data goes with
// the entity, and the entity is destroyed last because its button is still needed.
void EventStatusSystem::Release(OffersEntity* entity) {
    const uint64_t id = entity->eventData()->id;
    if (const Ref<EventTrackableData> record = EventsHelper::GetRecord(id)) TellServerFinished(record->GroupID).Forget();
    _events.erase(id);
    // Without this the countdown would go on ticking for an event that no longer has an entity.
    DisposeTimers(id);
    if (entity->hasEventButton()) {
        if (const platform::Handle<VoriruredHUDButton> button = entity->eventButton()->value)
            platform::Object::Destroy(button->gameObject());
    }
    entity->Destroy();
}

}  // namespace game
