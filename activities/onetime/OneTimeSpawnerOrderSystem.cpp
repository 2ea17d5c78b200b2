/*
 * Runs the board side of a one-time spawner event: an order for the target item plus helper orders
 * shown one after another. SetUp ties the saved record to the running event's table entry, adds
 * the target order and listens to the board; a fitting merge starts the helper chain, and
 * completing a helper order brings the next. Completing the target order or running out of time
 * puts an action on the activities context. The saved CurrentOrder carries the progress: -1 before
 * the chain, then an index into Orders. TearDown drops the subscriptions and disarms outstanding
 * callbacks.
 */
#include "activities/onetime/OneTimeSpawnerOrderSystem.h"

#include <utility>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "core/ui/UIServices.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/mode/MergeController.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/random/EngineRandom.h"
#include "services/analytics/ProgressAnalyticData.h"
#include "services/config/RemoteConfigs.h"
#include "ui/loading/Loading.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {


// Null when there is no timer entity, no cooldown on it or no value in the cooldown, so one null
// check covers all three.
Cooldown* CurrentTimer(Contexts& contexts) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(CooldownTypes::OneTimeSpawnerCurrent);
    return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
}

bool CurrentIsActual(Contexts& contexts) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(CooldownTypes::OneTimeSpawnerCurrent);
    return timer && timer->hasCooldown() && timer->cooldown()->value && timer->cooldown()->IsActual();
}

orders::ItemData Parsed(const std::string& id, double value) {
    int32_t grade = 0;
    // Parsed in its own statement because the call also fills `grade`, which must be set before
    // the constructor below reads it. The count loses its fraction: 2.9 becomes 2.
    std::string name = MergeElementData::ParseId(id, grade);
    return orders::ItemData(std::move(name), grade, static_cast<int32_t>(value));
}

// Splits at each "-": "a-b" gives "a" and "b", and an id without a dash comes back whole. There is
// at least one part even for an empty id, so a random pick from the result has something to
// choose.
std::vector<std::string> Alternatives(const std::string& id) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = id.find('-', start);
        parts.push_back(id.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

void Focus(Contexts& contexts, const std::string& object) {
    if (object.empty()) return;
    contexts.metaData()->ReplaceFocus(FocusTarget::WorldObject, object);
}

// The weak token is checked after the wait, since the system may be torn down while loading goes
// on and the raw pointer must not be used then. The contexts are held by Ref and so outlast the
// wait.
platform::Routine DelayedSetUp(OneTimeSpawnerOrderSystem* system, std::weak_ptr<bool> alive, platform::Ref<Contexts> contexts) {
    auto loading = [contexts] { return ContextsFlags::IsLoading(*contexts); };
    co_yield platform::WaitWhile(loading);
    if (!alive.expired()) system->SetUp();
}

}  // namespace

OneTimeSpawnerOrderSystem::OneTimeSpawnerOrderSystem(platform::Ref<Contexts> contexts) : _contexts(std::move(contexts)) {
    if (!_contexts) throw platform::ArgumentNullError("contexts");
}

// TearDown uses _contexts unchecked; the constructor throws on null, so a destroyed system had
// contexts when it was built.
OneTimeSpawnerOrderSystem::~OneTimeSpawnerOrderSystem() { TearDown(); }

void OneTimeSpawnerOrderSystem::Initialize() {
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StartCoroutine(DelayedSetUp(this, _alive, _contexts));
}

// Each early return leaves the system partly set up: without saved state nothing is touched,
// without a table only the record exists, and without a running event only the timer is watched.
void OneTimeSpawnerOrderSystem::SetUp() {
    TrackableConfig* saved = TrackableConfig::Saved(*_contexts);
    if (!saved) return;
    if (!saved->OneTimeSpawner) saved->OneTimeSpawner = platform::MakeRef<OneTimeSpawnerTrackable>();
    _trackable = saved->OneTimeSpawner;
    if (!RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::OneTimeSpawner, _config) || !_config) return;
    if (Cooldown* timer = CurrentTimer(*_contexts); timer && !_timerSubscribed) {
        timer->OnTimerComplete += platform::Bind(this, &OneTimeSpawnerOrderSystem::FailedByTimer);
        _timerSubscribed = true;
    }
    if (!CurrentIsActual(*_contexts)) return;
    // Checked before any order is added, so a saved id that the table no longer has is logged and
    // leaves the board without event orders.
    if (!_config->GetCurrent(_trackable->Current)) {
        platform::Debug::LogError("One-time spawner: the running event \"" + _trackable->Current +
                                  "\" is not in the table; the board gets no event orders.");
        return;
    }
    AddTargetOrder();
    if (!_item) return;
    // Spawners already on the board get the event's index here; later ones get it through
    // ContentLayerChanged.
    if (platform::Handle<RunTime> runtime = RunTime::SharedInstance(); runtime && runtime->RuntimeContentManager)
        for (EventSpawner* spawner : runtime->RuntimeContentManager->GetAll<EventSpawner>())
            spawner->SetProbabilityIndex(_item->ElementID);
    // Merges matter only until the helper chain has begun. With a saved CurrentOrder of 0 or more,
    // the order at that index is put back instead, using the saved choices.
    ListenBoard(true, _trackable->CurrentOrder == -1);
    if (_trackable->CurrentOrder != -1) AddHelperOrder();
}

// The flags keep a handler from being added twice and tell TearDown which ones to remove.
void OneTimeSpawnerOrderSystem::ListenBoard(bool layers, bool merges) {
    if (layers && !_layersSubscribed) {
        Project::ContentLayerChanged() += platform::Bind(this, &OneTimeSpawnerOrderSystem::ContentLayerChanged);
        _layersSubscribed = true;
    }
    if (merges && !_mergesSubscribed) {
        Project::ContentMerged() += platform::Bind(this, &OneTimeSpawnerOrderSystem::ContentMergedHandler);
        _mergesSubscribed = true;
    }
}

void OneTimeSpawnerOrderSystem::AddTargetOrder() {
    _item = _config->GetCurrent(_trackable->Current);
    if (!_item) return;
    auto order = platform::MakeRef<orders::OrderData>();
    order->OrderType = orders::OrderType::OneTimeSpawnerEvent;
    orders::ItemData target = Parsed(_item->Target.id, _item->Target.value);
    // Only the name part is kept for the merge handler to compare; the grade stays in the order
    // item.
    _targetItem = target.Name;
    order->Items.push_back(std::move(target));
    // The assistant is handed the order and may still hold it after this system is gone, so the
    // callback tests the token before it uses `this`.
    std::weak_ptr<bool> alive = _alive;
    order->OnComplete = [this, alive](orders::OrderData& done) {
        if (!alive.expired()) OnComplete(done);
    };
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        assistant->TryAddOrder(order);
    else
        platform::Debug::LogWarning("One-time spawner: no board orders; the target order is not shown.");
}

void OneTimeSpawnerOrderSystem::ContentLayerChanged(ASlotContent* content) {
    auto* spawner = dynamic_cast<EventSpawner*>(content);
    if (spawner && _item) spawner->SetProbabilityIndex(_item->ElementID);
}

// Starts the helper chain on a merge that gives the target item on layer 2. The handler stays
// subscribed afterwards, and the CurrentOrder test makes it ignore further merges.
void OneTimeSpawnerOrderSystem::ContentMergedHandler(ASlotContent* content) {
    if (!_item || !content || !_trackable) return;
    ILayered* layered = content->Layered();
    if (!layered || layered->Layer() != 2 || content->name() != _targetItem || _trackable->CurrentOrder != -1) return;
    // Must run before the tutorial flag is set: AddHelperOrder reads the flag to choose the order
    // type, so the other way round the first order would lose its tutorial type.
    TryToAddHelperOrder();
    if (!_trackable->IsTutorialCompleted) {
        _trackable->IsTutorialCompleted = true;
        _contexts->metaData()->CreateEntity()->AddTutorialStep(_config->TutorialStep);
        _contexts->playerData()->Save(DataTypes::Events);
    }
    _contexts->playerData()->CreateAction(ActionType::OneTimeSpawner, 1, std::string(), std::string());
}

void OneTimeSpawnerOrderSystem::TryToAddHelperOrder() {
    // With two helper orders the index goes -1, 0, 1, 2. At 2 no order is added, and since the
    // value is not -1 a later merge does not restart the chain.
    ++_trackable->CurrentOrder;
    AddHelperOrder();
    // Saved after AddHelperOrder so that the new index and the choices just drawn are stored
    // together.
    _contexts->playerData()->Save(DataTypes::Resources | DataTypes::Events);
}

void OneTimeSpawnerOrderSystem::AddHelperOrder() {
    if (!_item || _trackable->CurrentOrder < 0 ||
        _trackable->CurrentOrder >= static_cast<int32_t>(_item->Orders.size()))
        return;
    const OneTimeSpawnerOrder& entry = _item->Orders[static_cast<size_t>(_trackable->CurrentOrder)];
    auto order = platform::MakeRef<orders::OrderData>();
    order->OrderType = _trackable->IsTutorialCompleted ? orders::OrderType::OneTimeSpawnerEventHelp
                                                       : orders::OrderType::OneTimeSpawnerEventHelpTutorial;
    // One saved choice per condition, by position, so a restored order asks for the same items.
    // For "a-b-c" a saved 1 gives "b", while a saved 3 is outside 0 to 2 and is drawn again.
    std::vector<int32_t>& chosen = _trackable->HelperItems;
    for (size_t i = 0; i < entry.Conditions.size(); ++i) {
        const Resource& condition = entry.Conditions[i];
        const std::vector<std::string> alternatives = Alternatives(condition.id);
        const int32_t count = static_cast<int32_t>(alternatives.size());
        if (i < chosen.size() && (chosen[i] < 0 || chosen[i] >= count)) {
            // The table changed since the choice was saved: choose again.
            platform::Debug::LogWarning("One-time spawner: the saved choice " + std::to_string(chosen[i]) +
                                        " of helper condition \"" + condition.id + "\" is out of range; chosen again.");
            chosen[i] = platform::EngineRandom::Range(0, count);
        } else if (i >= chosen.size()) {
            // Earlier rounds have filled the lower positions, so the appended choice lands exactly
            // at index i.
            chosen.push_back(platform::EngineRandom::Range(0, count));
        }
        order->Items.push_back(Parsed(alternatives[static_cast<size_t>(chosen[i])], condition.value));
    }
    order->Rewards.push_back(Parsed(entry.Reward.id, entry.Reward.value));
    std::weak_ptr<bool> alive = _alive;
    order->OnComplete = [this, alive](orders::OrderData& done) {
        if (!alive.expired()) OnCompleteHelper(done);
    };
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance()) assistant->TryAddOrder(order);
}

void OneTimeSpawnerOrderSystem::OnCompleteHelper(orders::OrderData& order) {
    (void)order;
    EventActionAnalyticData("OneTimeSpawner", "auto", "completed_help_order").Send();
    // Cleared before the next order is built; otherwise its first condition would take over the
    // pick made for the finished order.
    _trackable->HelperItems.clear();
    TryToAddHelperOrder();
}

void OneTimeSpawnerOrderSystem::OnComplete(orders::OrderData& order) {
    (void)order;
    if (MergeController* controller = MergeController::SharedInstance())
        controller->ExitFromMerge(MergeExitReason::QuestComplete);
    // Looked up again by the saved id instead of using _item, so a missing event is noticed here
    // and handled below.
    const OneTimeSpawnerItem* item = _config ? _config->GetCurrent(_trackable->Current) : nullptr;
    if (!item) {
        // The table lost the event while the board ran: the player still leaves the board, and the
        // world side ends the event.
        platform::Debug::LogError("OneTimeSpawnerOrderSystem: the event \"" + _trackable->Current +
                                  "\" is no longer in the table; the board closes without a focus");
        Loading::Unload(SceneNames::Merge, LoadingScreenType::Default, true, true, nullptr);
        _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::CanComplete);
        return;
    }
    // Copied as strings because the focus callback below may run after the table entry is gone. An
    // event without objects gives an empty name, which Focus ignores.
    const std::string object = item->Objects.empty() ? std::string() : item->Objects.front().BuildingID;
    const std::string scene = item->Scene;
    PlayerDataContext& player = *_contexts->playerData();
    const std::string active = player.hasActiveLocation() ? player.activeLocation()->value : std::string();
    // When the event's scene is already the active location, the focus can be set before the board
    // unloads. Otherwise it is left to the callback, which gets the contexts to set it on.
    if (scene == active) {
        Focus(*_contexts, object);
        Loading::Unload(SceneNames::Merge, LoadingScreenType::Default, true, true, nullptr);
    } else {
        WorldHelper::LeaveBoardForLocation(_contexts, scene, false, [object](Contexts& loaded) { Focus(loaded, object); });
    }
    _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::CanComplete);
}

// Only announces the failure; the orders and the saved record are not changed here.
void OneTimeSpawnerOrderSystem::FailedByTimer() {
    _contexts->activities()->ReplaceOneTimeSpawnerEvent(OneTimeSpawnerAction::FailedByTimer);
}

void OneTimeSpawnerOrderSystem::TearDown() {
    // Replacing the token expires the weak copies held by order callbacks and a waiting
    // DelayedSetUp, while the fresh one lets the system be set up again. Repeated calls are
    // harmless because the flags below are cleared on the first.
    _alive = std::make_shared<bool>(true);
    if (_timerSubscribed) {
        _timerSubscribed = false;
        // The timer may have been removed since SetUp, so it is looked up again and skipped when
        // absent.
        if (_contexts->playerData()->HasTimer(platform::EnumInfo<CooldownTypes>::ToString(CooldownTypes::OneTimeSpawnerCurrent)))
            if (Cooldown* timer = CurrentTimer(*_contexts))
                timer->OnTimerComplete -= platform::Bind(this, &OneTimeSpawnerOrderSystem::FailedByTimer);
    }
    if (_layersSubscribed) {
        _layersSubscribed = false;
        Project::ContentLayerChanged() -= platform::Bind(this, &OneTimeSpawnerOrderSystem::ContentLayerChanged);
    }
    if (_mergesSubscribed) {
        _mergesSubscribed = false;
        Project::ContentMerged() -= platform::Bind(this, &OneTimeSpawnerOrderSystem::ContentMergedHandler);
    }
    // With no item the board handlers return at once, and AddHelperOrder adds nothing until the
    // next SetUp.
    _item = nullptr;
}

}  // namespace game
