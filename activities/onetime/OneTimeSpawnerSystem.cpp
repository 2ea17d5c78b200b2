/*
 * Runs an event from offer to rest. Once the table is there and its condition holds, TryStart
 * reads the two saved timers and the InCooldown mark to choose between an offer, the running
 * event, the failure ending and the pause. An offer goes through conversation, reward window and
 * OnStart; a completed target goes through the routine in OneTimeSpawnerRoutines, a lapsed timer
 * through the failure conversation, and both endings meet in OnFinish. Progress lives in the saved
 * record that _trackable shares, while the OneTimeSpawnerEvent component tells the other systems
 * and the view. Every delayed callback holds a weak copy of _alive and checks it before it touches
 * the system.
 */
#include "activities/onetime/OneTimeSpawnerSystem.h"

#include <algorithm>
#include <utility>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/ICoreDataProvider.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/ActivitiesMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/IRewardWindowBuilder.h"
#include "core/ui/UIServices.h"
#include "merge/config/MergeItemRecords.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/InteriorActionAnalyticData.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "ui/hud/HUD.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

constexpr const char* EventName = "OneTimeSpawner";

// The null check has to be here because this runs while the base class is being built, before the
// constructor body could test anything.
platform::Ref<platform::ecs::Collector<ActivitiesEntity>> EventCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->activities()->CreateCollector({ActivitiesMatcher::OneTimeSpawnerEvent().Added()});
}

// Unsubscribing looks only at a timer that is there, so that leaving makes none.
Cooldown* Timer(Contexts& contexts, CooldownTypes type, bool existingOnly = false) {
    if (existingOnly && !contexts.playerData()->HasTimer(platform::EnumInfo<CooldownTypes>::ToString(type))) return nullptr;
    // Null covers both a missing timer and one without its cooldown part, so callers need a single
    // check before they subscribe or unsubscribe.
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(type);
    return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
}

// A timer that is missing or empty counts as never set. TryStart relies on this to tell a player's
// first offer from an event whose time has run out.
bool TimerIsDefault(Contexts& contexts, CooldownTypes type) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(type);
    return !timer || !timer->hasCooldown() || !timer->cooldown()->value || timer->cooldown()->IsDefault();
}

// A missing or empty timer is not actual, so for one timer this and TimerIsDefault can both be
// false: that is the case of a timer that was set and has run out.
bool TimerIsActual(Contexts& contexts, CooldownTypes type) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(type);
    return timer && timer->hasCooldown() && timer->cooldown()->value && timer->cooldown()->IsActual();
}

void SendAction(const char* action) { EventActionAnalyticData(EventName, "auto", action).Send(); }

// Starts the conversation; false when it did not start or is already over, so the caller runs
// its end step at once instead of waiting for an end that never comes.
bool PlayConversation(const std::string& title) {
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    // The null test comes first, so a scene without a controller takes the same logged path as a
    // conversation that refuses to start.
    if (!controller || !controller->StartConversation(title)) {
        platform::Debug::LogError("The one-time spawner's conversation \"" + title +
                                  "\" could not start; its step goes on without it.");
        return false;
    }
    // A conversation may start and end within StartConversation. Callers subscribe to its end only
    // when this is true, so the end step runs once, either from the event or directly.
    return controller->isConversationActive();
}

platform::Event<platform::Handle<platform::GameObject>>* Ended() {
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    return controller ? &controller->conversationEnded() : nullptr;
}

// Saving stays held from the end of the offer conversation until the event has started. The
// guard goes with the reward window's callback, so the hold ends on every way out: the start
// itself, a start that finds its event gone, and a window that ends without granting.
class SaveHold {
public:
    explicit SaveHold(platform::Ref<Contexts> contexts) : _contexts(std::move(contexts)) {
        _contexts->playerData()->LockSave(platform::Delegate<void()>());
    }
    // A copy would release the same lock a second time, so the guard can only be shared through a
    // pointer.
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;
    ~SaveHold() { Release(); }
    void Release() {
        if (!_contexts) return;
        // Moving the reference out first empties the member, so a later Release, such as the
        // destructor's after the reward callback has already released, stops at the check above
        // and the lock is undone once.
        platform::Ref<Contexts> contexts = std::move(_contexts);
        contexts->playerData()->UnlockSave(platform::Delegate<void()>());
    }

private:
    platform::Ref<Contexts> _contexts;
};

// Opens variant `state` of the customizable object `id` of the loaded scene: the slot unlocked
// in its saved record and its view switched. The building comes back for its effector's
// animations; none (logged) when the scene has no such object or the state has no slot, and
// nothing is changed then.
platform::Handle<ABuilding> OpenDecoration(const std::string& id, int32_t state) {
    WorldEntity* entity = nullptr;
    // The object must carry both the Customizable and the ID component. The view is tested
    // separately, since an entity can exist without a loaded view, and the saver below is looked
    // up on that view.
    if (!WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Customizable(), WorldMatcher::ID()}),
                                          entity) ||
        !entity->hasView() || !entity->view()->value) {
        platform::Debug::LogWarning("One-time spawner: no decoration \"" + id + "\" in the loaded scene; it is skipped.");
        return {};
    }
    auto* customizable = dynamic_cast<Customizable*>(entity->customizable()->target.Get());
    platform::Handle<DecorationSaver> saver = entity->view()->value->GetComponent<DecorationSaver>();
    // The record always holds four slots; a state beyond them has nowhere to be kept.
    if (!customizable || !saver || state < 0 || static_cast<size_t>(state) >= saver->decorateSaveData.Slots.size()) {
        platform::Debug::LogWarning("One-time spawner: the decoration \"" + id + "\" cannot open state " +
                                    std::to_string(state) + "; it is skipped.");
        return {};
    }
    // The range check has passed, so with four slots the states 0 to 3 reach this write and 4 does
    // not. It changes the record in memory; the world save in OnSuccessConversation comes after
    // the whole sequence.
    saver->decorateSaveData.Slots[static_cast<size_t>(state)] = true;
    InteriorActionAnalyticData::Send("open_by_event", state);
    customizable->SetView(state);
    // An object that is not an ABuilding gives an empty handle here although its state has just
    // been opened; the routine then merely leaves it out of the animations.
    return platform::Handle<ABuilding>(dynamic_cast<ABuilding*>(customizable));
}

// The effector of the building's current state; none once the building is gone, or for a
// decoration made without effectors (its look simply switches; the work animations are extras).
platform::Handle<IBuildingEffector> EffectorOf(const platform::Handle<ABuilding>& building) {
    // The handle is tested again on each call because the routine keeps its buildings across
    // waits, during which the scene may drop them.
    if (!building || building->stateEffectors.empty()) return {};
    return building->BuildingEffector();
}

}  // namespace

// The completion sequence; runs on the shared routine host and outlives the scene, so it checks
// that its system is still there after each wait.
struct OneTimeSpawnerRoutines {
    // Runs in three stretches split by two waits: open the decorations, finish their work
    // animations, then complete those animations and start the conversation. Only the weak pointer
    // may be used right after a wait; system and contexts are valid again once it proves
    // unexpired.
    static platform::Routine Complete(OneTimeSpawnerSystem* system, std::weak_ptr<bool> alive) {
        Contexts& contexts = *system->_contexts;
        // The HUD is hidden under a named reason, and OnSuccessConversation shows it again under
        // the same one, so every path that goes on must end there.
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(OneTimeSpawnerSystem::HudLockReason);
        const OneTimeSpawnerItem* item =
            system->_config ? system->_config->GetCurrent(system->_trackable->Current) : nullptr;
        if (!item) {
            platform::Debug::LogError("One-time spawner: the completed event \"" + system->_trackable->Current +
                                      "\" is not in the table; it is ended without its decorations.");
            // The flag is dropped and the usual end step is called directly, so the HUD comes back
            // and OnFinish still moves the event into its ended state.
            system->_completionRunning = false;
            system->OnSuccessConversation({});
            co_return;
        }
        const std::vector<OneTimeSpawnerDecoration> objects = item->Objects;
        std::vector<platform::Handle<ABuilding>> opened;
        for (const OneTimeSpawnerDecoration& object : objects) {
            platform::Handle<ABuilding> building = OpenDecoration(object.BuildingID, object.BuildingState);
            if (building) opened.push_back(building);
        }
        // Gives the switched views one step of the loop before their effectors are asked for.
        co_yield nullptr;
        if (alive.expired()) co_return;

        // While this action is registered the event's button ignores clicks, which keeps the
        // player from leaving for the board in the middle of the sequence. OnSuccessConversation
        // removes it.
        contexts.metaData()->AddImportantAction(OneTimeSpawnerSystem::ImportantAction);
        for (const platform::Handle<ABuilding>& building : opened)
            if (platform::Handle<IBuildingEffector> effector = EffectorOf(building)) effector->FinishWorkAnimation({});
        auto released = [] { return !platform::Input::GetMouseButton(0); };
        // A press still held from before delays the next stretch until it is let go; with no
        // button down the condition already holds.
        co_yield platform::WaitUntil(released);
        if (alive.expired()) co_return;

        for (const platform::Handle<ABuilding>& building : opened)
            if (platform::Handle<IBuildingEffector> effector = EffectorOf(building)) effector->CompleteWorkAnimation({});
        // The two flags change hands with no wait between them, so StartCompletion finds one of
        // them set from the launch of the routine to the end of the conversation.
        system->_completionRunning = false;
        system->_waitsSuccessConversation = true;
        if (PlayConversation(OneTimeSpawnerConfig::SuccessConversation)) {
            if (auto* ended = Ended()) *ended += platform::Bind(system, &OneTimeSpawnerSystem::OnSuccessConversation);
        } else {
            system->OnSuccessConversation({});
        }
    }
};

// The base is initialised before the members, so EventCollector reads the argument before it is
// moved into _contexts. The body of the class can therefore count on a non-null reference.
OneTimeSpawnerSystem::OneTimeSpawnerSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(EventCollector(contexts)), _contexts(std::move(contexts)), _alive(std::make_shared<bool>(true)) {}

// TearDown may already have run by now; the flags it cleared then make the second pass skip the
// handlers.
OneTimeSpawnerSystem::~OneTimeSpawnerSystem() { TearDown(); }

// Builds the list in order of first appearance. With a target named X, a spawner Y and helper
// rewards X, Z and Z of different grades, the result is X, Y, Z. Only the first start resource is
// taken, as that is the spawner, and empty ids or ids that parse to no name are left out.
std::vector<std::string> OneTimeSpawnerSystem::ItemsToRemove(const OneTimeSpawnerItem& item) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& id) {
        if (id.empty()) return;
        int32_t grade = 0;
        std::string name = MergeElementData::ParseId(id, grade);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    add(item.Target.id);
    if (!item.StartResources.elements.empty()) add(item.StartResources.elements.front().id);
    for (const OneTimeSpawnerOrder& order : item.Orders) add(order.Reward.id);
    return names;
}

// The collector watches a single component and Execute reads its present value from the context,
// so there is nothing to sort out here.
bool OneTimeSpawnerSystem::Filter(ActivitiesEntity* entity) {
    (void)entity;
    return true;
}

void OneTimeSpawnerSystem::Execute(std::vector<ActivitiesEntity*>& entities) {
    (void)entities;
    // The collected entities are ignored in favour of the current value, so several changes in one
    // pass lead to one decision. The Started and OnComplete values this system sets itself fall
    // through without effect.
    if (IsEvent(OneTimeSpawnerAction::CanComplete)) StartCompletion();
}

bool OneTimeSpawnerSystem::IsEvent(OneTimeSpawnerAction action) {
    ActivitiesContext& activities = *_contexts->activities();
    return activities.hasOneTimeSpawnerEvent() && activities.oneTimeSpawnerEvent()->type == action;
}

void OneTimeSpawnerSystem::Initialize() {
    // Started again when the table comes: the wait for the condition starts over.
    Unsubscribe();
    // The record found here belongs to the player's saved state. _trackable shares that object, so
    // each later write to it goes out with the next save of the events.
    TrackableConfig* saved = TrackableConfig::Saved(*_contexts);
    // Before the activities' state is loaded there is nothing to run.
    if (!saved) return;
    if (!saved->OneTimeSpawner) saved->OneTimeSpawner = platform::MakeRef<OneTimeSpawnerTrackable>();
    _trackable = saved->OneTimeSpawner;
    // Gives an absent list an empty one.
    if (!_trackable->CompletedList) _trackable->CompletedList.emplace();
    // The table may come after the location has started (the server's tables arrive later); the
    // activity then waits for it as for its condition, at the end of every conversation.
    if (LoadConfig() && (_trackable->IsStarted || _config->CanStart())) {
        TryStart();
        return;
    }
    if (!_config) platform::Debug::Log("No one-time spawner table yet; the activity waits.");
    // Without a conversation controller there is no event to wait on, and the flag stays false so
    // that Unsubscribe has nothing to undo.
    if (auto* ended = Ended()) {
        *ended += platform::Bind(this, &OneTimeSpawnerSystem::CheckConditionToStart);
        _isSubscribedToConversation = true;
    }
}

void OneTimeSpawnerSystem::CheckConditionToStart(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    // LoadConfig has to come first, because CanStart is called on the table it fetches. IsStarted
    // lets a player who has once begun an event go on even if the start condition no longer holds;
    // nothing in this class clears it.
    if (!LoadConfig() || !(_trackable->IsStarted || _config->CanStart())) return;
    // Leaving the event before TryStart keeps the ends of the system's own conversations from
    // coming back here and making a second offer.
    Unsubscribe();
    TryStart();
}

bool OneTimeSpawnerSystem::LoadConfig() {
    // Once found, the table is kept for the life of the system, so item pointers taken from it are
    // not undercut by a later fetch here.
    if (!_config) RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::OneTimeSpawner, _config);
    return static_cast<bool>(_config);
}

void OneTimeSpawnerSystem::Unsubscribe() {
    if (!_isSubscribedToConversation) return;
    _isSubscribedToConversation = false;
    if (auto* ended = Ended()) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::CheckConditionToStart);
}

// Takes off only the handlers whose flags say they were put on.
void OneTimeSpawnerSystem::TearDown() {
    Unsubscribe();
    SubscribeTimerFailure(false);
    SubscribeCooldownEnd(false);
    if (auto* ended = Ended()) {
        if (_waitsStartConversation) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnStartConversationFinished);
        if (_waitsFailConversation) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnFailConversationFinished);
        if (_waitsSuccessConversation) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnSuccessConversation);
    }
    _waitsStartConversation = _waitsFailConversation = _waitsSuccessConversation = false;
    // The callbacks and the routine hold weak pointers only, so replacing the sole owner expires
    // them all at once. A fresh token, not a null one, lets callbacks made after another
    // Initialize work.
    _alive = std::make_shared<bool>(true);  // a running completion routine stops at its next step
}

// The order of the tests matters. A current timer never set means a first offer, and one still
// running means the event goes on. A timer that has run out needs InCooldown to tell a finished
// event from one that lapsed unseen. After OnFinish the current timer lies an hour in the past and
// InCooldown is true, so a restart waits for the cooldown, or makes the next offer if that is over
// too.
void OneTimeSpawnerSystem::TryStart() {
    if (TimerIsDefault(*_contexts, CooldownTypes::OneTimeSpawnerCurrent)) {
        LaunchStartConversation(OneTimeSpawnerConfig::FirstConversation);
        return;
    }
    // A running event is only announced again: its resources were handed over and its end time
    // saved when it began, so neither is repeated. The log flag keeps a missing entry to one
    // message.
    if (TimerIsActual(*_contexts, CooldownTypes::OneTimeSpawnerCurrent)) {
        if (_config->GetCurrent(_trackable->Current))
            _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::Started);
        else if (!std::exchange(_missingLogged, true))
            platform::Debug::LogError("One-time spawner: the running event \"" + _trackable->Current +
                                      "\" is not in the table; nothing is set up.");
        return;
    }
    if (_trackable->InCooldown) {
        if (TimerIsActual(*_contexts, CooldownTypes::OneTimeSpawnerCooldown))
            SubscribeCooldownEnd(true);
        else
            OnCooldowCompleted();
        return;
    }
    // The event's time ran out while the game was away.
    LaunchFailConversation(FailDelay);
}

// Asking for the state already held does nothing, so the several callers cannot put the handler on
// twice. Unsubscribing passes existingOnly to Timer, subscribing does not.
void OneTimeSpawnerSystem::SubscribeCooldownEnd(bool on) {
    if (on == _cooldownSubscribed) return;
    Cooldown* timer = _contexts ? Timer(*_contexts, CooldownTypes::OneTimeSpawnerCooldown, !on) : nullptr;
    _cooldownSubscribed = on;
    if (!timer) return;
    if (on)
        timer->OnTimerComplete += platform::Bind(this, &OneTimeSpawnerSystem::OnCooldowCompleted);
    else
        timer->OnTimerComplete -= platform::Bind(this, &OneTimeSpawnerSystem::OnCooldowCompleted);
}

// Works like SubscribeCooldownEnd, but for the event's own time. Activate and Deactivate switch
// it, so this handler is off while another scene's systems are in charge.
void OneTimeSpawnerSystem::SubscribeTimerFailure(bool on) {
    if (on == _timerFailureSubscribed) return;
    Cooldown* timer = _contexts ? Timer(*_contexts, CooldownTypes::OneTimeSpawnerCurrent, !on) : nullptr;
    _timerFailureSubscribed = on;
    if (!timer) return;
    if (on)
        timer->OnTimerComplete += platform::Bind(this, &OneTimeSpawnerSystem::FailedByTimer);
    else
        timer->OnTimerComplete -= platform::Bind(this, &OneTimeSpawnerSystem::FailedByTimer);
}

void OneTimeSpawnerSystem::OnCooldowCompleted() {
    // The handler is taken off first, which clears the flag and lets OnFinish subscribe again for
    // the pause after the next event.
    SubscribeCooldownEnd(false);
    LaunchStartConversation(OneTimeSpawnerConfig::StartConversation);
}

// Picks the event to offer from the completed list and the last event played. Null means there is
// nothing to offer, and each caller then stops. The pick is made anew at every step and not
// stored, so Last and CompletedList must stay as they are between the offer and OnStart.
const OneTimeSpawnerItem* OneTimeSpawnerSystem::NextItem() const {
    if (!_config || !_trackable) return nullptr;
    static const std::vector<std::string> none;
    const OneTimeSpawnerItem* item =
        _config->GetNextElement(_trackable->CompletedList ? *_trackable->CompletedList : none, _trackable->Last);
    if (!item && !_trackable->Last.empty() && !_config->GetCurrent(_trackable->Last) && !_missingLogged) {
        // The method is const for its callers; the flag only limits logging. TryStart shares it,
        // so one system object reports a missing event once, whichever of the two finds it.
        const_cast<OneTimeSpawnerSystem*>(this)->_missingLogged = true;
        platform::Debug::LogError("One-time spawner: the last event \"" + _trackable->Last +
                                  "\" is not in the table; nothing is offered.");
    }
    return item;
}

void OneTimeSpawnerSystem::LaunchStartConversation(const std::string& conversation) {
    if (ContextsFlags::NoActivities()) return;
    // Checked before the waiter is made, so the player does not hear an offer with no event behind
    // it.
    if (!NextItem()) return;
    std::weak_ptr<bool> alive = _alive;
    // The lambda copies the conversation's name, since the argument is a reference that need not
    // outlive this call. The token is checked first because the waiter may fire after teardown.
    ActivitiesHelper::CreateWaiter(ActionID, [this, alive, conversation] {
        if (alive.expired()) return;
        _waitsStartConversation = true;
        if (PlayConversation(conversation)) {
            if (auto* ended = Ended()) *ended += platform::Bind(this, &OneTimeSpawnerSystem::OnStartConversationFinished);
        } else {
            OnStartConversationFinished({});
        }
    })->AddDelay(OfferDelay).AddScene(SceneNames::DefaultMetaScene);
}

void OneTimeSpawnerSystem::OnStartConversationFinished(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    // Runs both as the event handler and as a direct call when the conversation did not play. The
    // handler must go at once, or the end of any later conversation would open the reward window
    // again.
    if (_waitsStartConversation)
        if (auto* ended = Ended()) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnStartConversationFinished);
    _waitsStartConversation = false;
    const OneTimeSpawnerItem* item = NextItem();
    if (!item) return;
    // Shared so that the window's callback can own the hold after this method has returned; the
    // last owner to go releases it.
    auto hold = std::make_shared<SaveHold>(_contexts);
    platform::Ref<IRewardWindowBuilder> builder = _contexts->gameUI()->CreateRewardWindow(item->StartResources);
    if (!builder) {
        platform::Debug::LogError("One-time spawner: no reward window; the event starts without it.");
        OnStart();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    builder->AddToken(RewardTitleToken)
        .AddWindowType(WindowType::RewardWindow)
        .AddCallback([this, hold, alive] {
            // The hold has to end before OnStart, whose own save is the one meant to write the
            // resources and the event's start together. It is released even when the system is
            // gone.
            hold->Release();
            if (!alive.expired()) OnStart();
        })
        .Open();
}

void OneTimeSpawnerSystem::OnStart() {
    const OneTimeSpawnerItem* item = NextItem();
    if (!item) return;
    // The record and the timer are written before the component is replaced below, because
    // listeners react to that change by reading both; the view shows its button only if they
    // already describe a running event.
    _trackable->IsStarted = true;
    _trackable->InCooldown = false;
    _trackable->Current = item->ID;
    // Wipes the progress of the previous event: the order index goes below the first valid one and
    // the helper items are emptied.
    _trackable->CurrentOrder = -1;
    _trackable->HelperItems.clear();
    // Duration is in hours and counts from the server's clock: a value of 48 set at 10:00 ends at
    // 10:00 two days later, whether or not the game is running.
    _contexts->playerData()->SetTimer(CooldownTypes::OneTimeSpawnerCurrent, ServerTime::Now().AddHours(item->Duration));
    _contexts->playerData()->Save(DataTypes::Merge | DataTypes::Events | DataTypes::Resources);
    SendAction("start");
    _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::Started);
}

void OneTimeSpawnerSystem::Activate() {
    ReactiveSystem::Activate();
    // Without a record Initialize has not got as far as running anything, so there is no timer to
    // follow.
    if (!_trackable) return;
    SubscribeTimerFailure(true);
    // Changes made while the collector was off do not reach Execute, so the current value is read
    // here instead.
    if (IsEvent(OneTimeSpawnerAction::CanComplete))
        StartCompletion();
    else if (IsEvent(OneTimeSpawnerAction::FailedByTimer))
        FailedByTimer();
}

void OneTimeSpawnerSystem::Deactivate() {
    ReactiveSystem::Deactivate();
    SubscribeTimerFailure(false);
}

void OneTimeSpawnerSystem::FailedByTimer() {
    // A reached target wins over a timer that runs out before the success sequence has been
    // played.
    if (!_trackable || IsEvent(OneTimeSpawnerAction::CanComplete)) return;
    // InCooldown means the event has already been ended, so no failure conversation follows.
    if (!_trackable->InCooldown) LaunchFailConversation(0);
}

void OneTimeSpawnerSystem::LaunchFailConversation(float delay) {
    if (ContextsFlags::NoActivities()) return;
    std::weak_ptr<bool> alive = _alive;
    // The same ActionID and scene are used as for the offer. The lambda raises its flag before the
    // conversation starts, so TearDown and the end step both know a wait may be under way.
    ActivitiesHelper::CreateWaiter(ActionID, [this, alive] {
        if (alive.expired()) return;
        _waitsFailConversation = true;
        if (PlayConversation(OneTimeSpawnerConfig::FailConversation)) {
            if (auto* ended = Ended()) *ended += platform::Bind(this, &OneTimeSpawnerSystem::OnFailConversationFinished);
        } else {
            OnFailConversationFinished({});
        }
    })->AddDelay(delay).AddScene(SceneNames::DefaultMetaScene);
}

void OneTimeSpawnerSystem::OnFailConversationFinished(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    // Like the offer's end step, this takes its handler off before anything else, so a later,
    // unrelated conversation cannot end the event.
    if (_waitsFailConversation)
        if (auto* ended = Ended()) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnFailConversationFinished);
    _waitsFailConversation = false;
    // A second end (the timer and a late board close) must not end the event twice.
    if (_trackable->InCooldown) return;
    OnFinish(false);
}

void OneTimeSpawnerSystem::StartCompletion() {
    // Execute and Activate can both see CanComplete for the same event; the two flags let one
    // sequence through. With no routine host the method leaves before setting the flag, so a later
    // call can try again.
    if (_completionRunning || _waitsSuccessConversation || !_trackable) return;
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _completionRunning = true;
    host->StartCoroutine(OneTimeSpawnerRoutines::Complete(this, _alive));
}

void OneTimeSpawnerSystem::OnSuccessConversation(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    if (_waitsSuccessConversation)
        if (auto* ended = Ended()) *ended -= platform::Bind(this, &OneTimeSpawnerSystem::OnSuccessConversation);
    _waitsSuccessConversation = false;
    // Undoes the routine's two blocks, the hidden HUD and the important action, before the event
    // is closed.
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(HudLockReason);
    _contexts->metaData()->RemoveImportantAction(ImportantAction);
    // The opened decorations are world data, which the save in OnFinish does not include, so they
    // need this one.
    _contexts->playerData()->Save(DataTypes::World);
    OnFinish(true);
}

void OneTimeSpawnerSystem::OnFinish(bool success) {
    // Last is set for either result, but only success adds to CompletedList. If A fails, the next
    // pick is made with Last equal to A and A not in the list, which lets the table treat a failed
    // event differently from a completed one.
    _trackable->Last = _trackable->Current;
    // Set before the current timer is wound back below, so a failure call arriving from that timer
    // finds the event ended and returns.
    _trackable->InCooldown = true;
    ++_trackable->Counter;
    if (!_trackable->CompletedList) _trackable->CompletedList.emplace();
    if (success) _trackable->CompletedList->push_back(_trackable->Current);

    const OneTimeSpawnerItem* item = _config ? _config->GetCurrent(_trackable->Current) : nullptr;
    PlayerDataContext& playerData = *_contexts->playerData();
    if (item) {
        // The event's items are cleared from the player's core data by name, so every grade goes.
        // This needs the table entry; without it nothing is removed and no new pause is set.
        if (playerData.hasCoreDataProvider() && playerData.coreDataProvider()->value)
            playerData.coreDataProvider()->value->RemoveAll(ItemsToRemove(*item));
        playerData.SetTimer(CooldownTypes::OneTimeSpawnerCooldown, ServerTime::Now().AddHours(item->Cooldown));
    }
    // Puts the end time clearly in the past. For an event finished at 12:00 with a Cooldown of 24,
    // the current timer reads 11:00 and the cooldown ends at 12:00 the next day.
    playerData.SetTimer(CooldownTypes::OneTimeSpawnerCurrent, ServerTime::Now().AddHours(-1));
    playerData.Save(DataTypes::Merge | DataTypes::Events | DataTypes::Resources);
    // Comes after the record, the timers and the save, so listeners that look them up on this
    // change see the ended state; the view hides its button on it.
    _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::OnComplete);
    SendAction(success ? "completed" : "failed");
    // The next offer follows the pause.
    if (TimerIsActual(*_contexts, CooldownTypes::OneTimeSpawnerCooldown)) SubscribeCooldownEnd(true);
}

}  // namespace game
