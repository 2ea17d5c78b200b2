/*
 * Keeps the orders on the board and carries each one from its offer to its completion, expiry or
 * cancellation. A load restores the saved orders, and free places are then filled first from the
 * scripted sequence and, once that is over, by the generator. AddOrder and RemoveOrder keep the
 * order list and the panel in step, while the panel's events drive completion and removal.
 * Completion gives rewards, consumes board items, records history and refills the places, and that
 * order of steps matters. Timed orders run beside this flow through a reference of their own.
 * Orders passed to TryAddOrder before a load wait in a cache.
 */
#include "merge/orders/OrdersAssistant.h"

#include <algorithm>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/activities/ActiveEvents.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/resources/ContextsResources.h"
#include "merge/IMergeTutorials.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/orders/AdditionalReward.h"
#include "merge/orders/IOrdersConditionChecker.h"
#include "merge/orders/IOrdersPanel.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "services/analytics/OrderActionAnalyticData.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "board/engine/LevelEditorLink.h"
#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "platform/ui/Graphics.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/SubscriptionsConfig.h"
#include "ui/elements/IconNotifier.h"
#include "ui/hud/HUD.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/time/DateTime.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

namespace {

// What the static accessors hand out. It lives apart from any one component, so the event and the
// panel locator can be used while no assistant is registered.
struct Shared {
    platform::Handle<OrdersAssistant> instance;
    platform::Event<OrderData*> onCompleteMergeOrder;
    platform::Delegate<IOrdersPanel*()> panelLocator;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }

// TakeReward compares the resolved reward name with this one to pay coins to the player instead of
// queuing a board item.
constexpr std::string_view CoinsElementName = "CoinsElement";
constexpr std::string_view RewardsSpawnerName = "RewardsSpawner";
constexpr std::string_view RewardPlace = "order";
// One tick is 100 nanoseconds, so a delay of 3 seconds is 30,000,000 ticks.
constexpr int64_t TicksPerSecond = 10'000'000;
// Marks an old save whose whole scripted sequence counts as done.
constexpr int32_t OldSavePredefinedIndex = 100500;

ResourceInfoChange OrderReward() { return ResourceInfoChange(ResourceInfoCategory::Rewards, std::string(RewardPlace)); }

// Treats both values as bit sets: true when the type has no bit outside the group. With a group of
// 6, type 4 passes (4 & ~6 is 0) and type 5 does not (5 & ~6 is 1). A type of 0 passes for every
// group.
bool IsWithin(OrderType type, OrderType group) {
    return (static_cast<int32_t>(type) & ~static_cast<int32_t>(group)) == 0;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Without contexts there is no player data to save, and the request is silently dropped.
void RequestSave(DataTypes types) {
    if (const auto& contexts = Contexts::sharedInstance()) contexts->playerData()->Save(types);
}

std::string DifficultName(TOrderDifficult difficult) {
    switch (difficult) {
        case TOrderDifficult::None: return "None";
        case TOrderDifficult::Low: return "Low";
        case TOrderDifficult::Medium: return "Medium";
        case TOrderDifficult::High: return "High";
    }
    // Reached by a value outside the named ones, which is then reported as its number.
    return std::to_string(static_cast<int32_t>(difficult));
}

// Ids are separated by a slash with none at the ends: "a" and "b" give "a/b", and an empty list
// gives an empty text.
std::string JoinIds(const std::vector<ItemData>& items) {
    std::string text;
    for (const ItemData& item : items) text += (text.empty() ? "" : "/") + item.GetUniqueID();
    return text;
}

}  // namespace

OrdersAssistant* OrdersAssistant::SharedInstance() { return State().instance.Get(); }
platform::Event<OrderData*>& OrdersAssistant::OnCompleteMergeOrder() { return State().onCompleteMergeOrder; }
platform::Delegate<IOrdersPanel*()>& OrdersAssistant::PanelLocator() { return State().panelLocator; }

// The limit comes from the config row of the player's current level. The default stands in
// whenever a link is absent: no player or level yet, no table loaded, or no row for that level.
int32_t OrdersAssistant::GetMaxOrdersCount() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* player = contexts ? contexts->playerData() : nullptr;
    if (!player || !player->hasLevel()) return DefaultMaxOrdersCount;
    platform::Ref<PlayerLevelsConfigData> table;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, table))
        return DefaultMaxOrdersCount;
    const PlayerLevelData* row = table->levels.Find(player->level()->value);
    return row ? row->MaxOrdersCount : DefaultMaxOrdersCount;
}

// Counted in event cups: a timed order is worth 2, an order of any other type 1.
int32_t OrdersAssistant::GetEventReward(OrderType orderType) { return orderType == OrderType::MergeTerminable ? 2 : 1; }

// Activation.

void OrdersAssistant::Awake() {
    // The first assistant to wake keeps the registration. A later one marks itself and leaves
    // before touching the shared instance, and the mark makes its OnEnable and OnDisable do
    // nothing.
    if (State().instance && State().instance.Get() != this) {
        platform::Debug::LogWarning("Orders Assistant duplicate destroying!");
        // Destruction waits for the end of the phase: the duplicate must not listen meanwhile.
        _isDuplicate = true;
        platform::GameObject::Destroy(gameObject());
        return;
    }
    State().instance = this;
    _conditionsChecker = gameObject()->GetComponent<IOrdersConditionChecker>();
    AObject::Awake();
}

// Mirrors OnDisable: each subscription made here is taken back there, so a repeated enable does
// not leave a handler bound twice.
void OrdersAssistant::OnEnable() {
    if (_isDuplicate) return;
    if (IOrdersPanel* panel = Panel()) {
        SubscribePanel(panel);
        panel->SetPanelActive(true);
    }
    Project::OnLevelPipelineStart() += platform::Bind(this, &OrdersAssistant::OnLevelPipelineStart);
}

void OrdersAssistant::OnDisable() {
    if (_isDuplicate) return;
    // Unsubscribes from the panel remembered at subscription, not from the one the locator gives
    // now, since the two may differ by this time.
    if (IOrdersPanel* panel = _subscribedPanel.Get()) UnsubscribePanel(panel);
    _subscribedPanel = nullptr;
    Project::OnLevelPipelineStart() -= platform::Bind(this, &OrdersAssistant::OnLevelPipelineStart);
    _rewardsSpawner = nullptr;
    // From here until the next LoadOrders, TryAddOrder caches new orders again. The orders already
    // in the list are kept, which is why LoadOrders has to deal with leftovers.
    _isLoaded = false;
}

void OrdersAssistant::OnDestroy() {
    // A duplicate is destroyed too, and it must not clear the registration of the assistant that
    // stays.
    if (State().instance.Get() == this) State().instance = nullptr;
}

void OrdersAssistant::OnLevelPipelineStart(SessionInfo* session) {
    (void)session;
    // Cleared before the lookup, so that a spawner of the previous level is not kept when the
    // registry is unavailable.
    _rewardsSpawner = nullptr;
    if (platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager())
        _rewardsSpawner = registry->Find<RewardsSpawner>();
    if (IOrdersPanel* panel = Panel()) panel->InitializeSlotHighlight();
}

// Asked anew on each call and not stored, so callers must check for null every time: there may be
// no locator, or the locator may have no panel to give.
IOrdersPanel* OrdersAssistant::Panel() {
    const auto& locator = State().panelLocator;
    return locator ? locator() : nullptr;
}

void OrdersAssistant::SubscribePanel(IOrdersPanel* panel) {
    panel->OrderCompleted += platform::Bind(this, &OrdersAssistant::OrderCompletionHandler);
    panel->OrderTerminated += platform::Bind(this, &OrdersAssistant::OrderTerminated);
    panel->OrderCanceled += platform::Bind(this, &OrdersAssistant::OrderCanceled);
    // The handle is what OnDisable later uses to find the panel that holds these three bindings.
    _subscribedPanel = platform::Handle<IOrdersPanel>(panel);
}

void OrdersAssistant::UnsubscribePanel(IOrdersPanel* panel) {
    panel->OrderCompleted -= platform::Bind(this, &OrdersAssistant::OrderCompletionHandler);
    panel->OrderTerminated -= platform::Bind(this, &OrdersAssistant::OrderTerminated);
    panel->OrderCanceled -= platform::Bind(this, &OrdersAssistant::OrderCanceled);
}

// Created on first use and kept afterwards. GetActualData reads the field directly instead, so
// that merely asking for the state does not create a manager.
OrdersGeneratorManager* OrdersAssistant::OrdersManager() {
    if (!_ordersManager) {
        const auto& contexts = Contexts::sharedInstance();
        _ordersManager = platform::MakeRef<OrdersGeneratorManager>(contexts.get());
    }
    return _ordersManager.get();
}

void OrdersAssistant::RaiseDataChanged() { Project::DataChanged().Invoke(this); }

// Loading and adding.

void OrdersAssistant::LoadOrders(OrdersSavedData savedData) {
    platform::Ref<MergeOrderGenerationData> config;
    // Without the generation config nothing is loaded: the loaded flag keeps its value, and cached
    // orders go on waiting for a later call.
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::MergeOrderGenerationData, config)) return;
    _ordersGenConfig = config;
    OrdersManager();

    // GenerateNewOrders puts -1 into the completed list at the moment it moves the index from
    // negative to 0, so a sequence started there has a non-empty list. An index of 0 or more with
    // an empty list therefore marks a save without that bookkeeping, and its whole sequence is
    // recorded as done.
    if (savedData.PredefinedOrderIndex >= 0 && savedData.CompletedPredefinedIndexes.empty()) {
        savedData.PredefinedOrderIndex = OldSavePredefinedIndex;
        for (int32_t i = 0; i < static_cast<int32_t>(_predefinedOrders.size()); ++i)
            savedData.CompletedPredefinedIndexes.push_back(i);
    }
    if (!savedData.History) savedData.History = GenerationHistory(config->StartChanceFor2ItemsOrder());

    _currentData = std::move(savedData);
    // Must be set before the cached orders are replayed below, or TryAddOrder would put them
    // straight back into the cache.
    _isLoaded = true;
    // The panel told of the changes below may ask for the saved state, which rebuilds the orders
    // and the planner's part from the board: the loaded ones are kept aside.
    const std::vector<OrderData> savedOrders = _currentData.Orders;
    const auto savedPlanner = _currentData.PlannerSaveData;
    // On a load after an earlier one the save brings back the orders it kept: those still on the
    // board from before go first, so they are not on it twice. Orders the save does not keep stay.
    // The panel may call back into the orders: those to drop are picked first, and each is
    // looked up again before it goes.
    std::vector<platform::Ref<OrderData>> dropped;
    // Empty entries are dropped as well; they need no call to the panel.
    for (const platform::Ref<OrderData>& order : _data)
        if (!order || IsWithin(order->OrderType, OrderType::Savable)) dropped.push_back(order);
    for (const platform::Ref<OrderData>& order : dropped) {
        auto at = std::find(_data.begin(), _data.end(), order);
        if (at == _data.end()) continue;
        _data.erase(at);
        if (IOrdersPanel* panel = Panel(); panel && order) panel->RemoveOrder(order);
    }

    std::vector<platform::Ref<OrderData>> cached = std::move(_cachedOrders);
    // A moved-from vector has an unspecified content, so it is cleared explicitly before anything
    // can be cached again.
    _cachedOrders.clear();
    for (platform::Ref<OrderData>& order : cached) TryAddOrder(std::move(order));
    // Each saved order gets an object of its own, so later changes to the order on the board do
    // not write into the saved copy.
    for (const OrderData& order : savedOrders) AddOrder(platform::MakeRef<OrderData>(order));

    if (_generationEnabled) {
        // The panel calls above may have led to GetActualData, which overwrites the planner's
        // part, so the loaded one is put back before the planner is created from it. The manager
        // exists by now because OrdersManager was called at the top.
        _currentData.PlannerSaveData = savedPlanner;
        _ordersManager->CreatePlanner(_currentData);
        GenerateNewOrders(true);
    }
    if (IOrdersPanel* panel = Panel()) panel->UpdateVisual();
    _isFirstLoadingCompleted = true;
}

// The entry for orders that may arrive before the save is loaded: they are cached and replayed by
// LoadOrders, ahead of the saved ones. An empty reference is ignored.
void OrdersAssistant::TryAddOrder(platform::Ref<OrderData> data) {
    if (!data) return;
    if (_isLoaded) AddOrder(data);
    else _cachedOrders.push_back(std::move(data));
}

void OrdersAssistant::AddOrder(const platform::Ref<OrderData>& data) {
    if (!data) return;
    // Without a tutorial manager no tutorial can run, and a step set here would hold the card
    // back for good.
    IMergeTutorials* tutorials = RunTimeInstance() ? IMergeTutorials::Of(*RunTimeInstance()) : nullptr;
    // The step is set only outside the level editor, with tutorials enabled, on an order of type
    // Merge, and while neither of the two tutorials is complete. Completing either one is enough
    // to leave new orders without it.
    if (!LevelEditorLink::Instance() && tutorials && !tutorials->IsTutorialsDisabled() && data->OrderType == OrderType::Merge &&
        !tutorials->IsTutorialComplete(std::string(OrdersTutorials::Morvigram1)) &&
        !tutorials->IsTutorialComplete(std::string(OrdersTutorials::TutorialStep2)))
        data->TutorialStep = std::string(OrdersTutorials::TutorialStep2);
    // The order enters the list before the panel hears of it, so a panel that calls back for the
    // state already finds it there. The tutorial step is set earlier still, so the panel sees it
    // as well.
    _data.push_back(data);
    if (IOrdersPanel* panel = Panel()) panel->AddOrder(data);
    DiscoverLocked(*data);
}

// Covers both what the order asks for and what it gives. AddOrder calls it for each order, and
// TryStartTerminableOrder calls it again because starting a timed order can change its contents.
void OrdersAssistant::DiscoverLocked(const OrderData& order) {
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    if (!discovery) return;
    for (const ItemData& item : order.Items) discovery->Discover(item.Name, item.Layer, true);
    for (const ItemData& item : order.Rewards) discovery->Discover(item.Name, item.Layer, true);
}

void OrdersAssistant::RemoveOrder(const platform::Ref<OrderData>& data) {
    if (!data) return;
    platform::Ref<OrderData> removed = data;
    for (auto it = _data.begin(); it != _data.end(); ++it) {
        // Orders are compared by value, not by pointer, so a copy also finds its order. Only the
        // first equal one is removed, and the panel is given the object from the list, or the
        // caller's own when none matched.
        if (*it && **it == *data) {
            removed = *it;
            _data.erase(it);
            break;
        }
    }
    if (IOrdersPanel* panel = Panel()) panel->RemoveOrder(removed);
}

// Filling the board.

int64_t OrdersAssistant::DelayedAppearTime() const {
    // The moment a new order shows up, in ticks: a draw of 4 gives the present moment plus
    // 40,000,000 ticks, four seconds later.
    return platform::DateTime::Now().Ticks() + static_cast<int64_t>(ConsequentRandom::Range(3, 6)) * TicksPerSecond;
}

// Fills the places left under the level's limit, where only orders of type Merge take up a place.
// With a limit of 5 and 3 such orders, 2 places are free. The initial flag means the orders are
// added without the appearance delay.
void OrdersAssistant::GenerateNewOrders(bool initial) {
    if (!_generationEnabled) return;
    const int32_t max = GetMaxOrdersCount();
    const int32_t free = max - CountMergeOrders();
    if (free <= 0) return;
    const bool editor = LevelEditorLink::Instance();
    const int32_t predefinedCount = static_cast<int32_t>(_predefinedOrders.size());
    bool predefinedPhase = false;
    if (predefinedCount > 0 && !editor) {
        if (_currentData.PredefinedOrderIndex < 0) {
            _currentData.PredefinedOrderIndex = 0;
            // The index -1 matches no scripted order. It makes the completed list non-empty, which
            // is how LoadOrders tells a sequence tracked by this list from an older save.
            _currentData.CompletedPredefinedIndexes.push_back(-1);
        }
        predefinedPhase = _currentData.PredefinedOrderIndex < predefinedCount;
    }
    if (predefinedPhase) {
        // The window is as long as the number of free places and starts at the first order not yet
        // completed: index 4 with 2 free places tries 4 and 5. An entry that is skipped still uses
        // its step, so fewer orders than free places may be added.
        const int32_t first = _currentData.PredefinedOrderIndex;
        for (int32_t i = 0; i < free; ++i) TryAddPredefinedOrder(initial, first + i);
    }
    // Outside the editor the generator takes over only when the index has passed the last scripted
    // order. Until then a blocked scripted order leaves its place empty. In the editor the
    // scripted phase is never entered, so all orders are generated.
    const bool generatedPhase =
        editor ? !predefinedPhase : predefinedCount == 0 || _currentData.PredefinedOrderIndex >= predefinedCount;
    // The places are counted again instead of reusing the earlier number, because the list may
    // have changed since.
    if (generatedPhase && CountMergeOrders() < max) GenerateOrders(max - CountMergeOrders(), initial);
    if (IOrdersPanel* panel = Panel()) panel->UpdateSorting();
}

// Adds nothing when the index is out of range, when that order is already on the board or
// completed, or when its conditions do not hold. That makes repeated calls for the same index
// harmless.
void OrdersAssistant::TryAddPredefinedOrder(bool initial, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(_predefinedOrders.size())) return;
    for (const auto& order : _data)
        if (order && order->PredefinedIndex == index) return;
    if (Contains(_currentData.CompletedPredefinedIndexes, index)) return;
    const OrderData& predefined = _predefinedOrders[static_cast<size_t>(index)];
    // Looked up again here in case the component was not there when Awake asked for it.
    if (!_conditionsChecker) _conditionsChecker = gameObject()->GetComponent<IOrdersConditionChecker>();
    // Without a checker only an order without conditions is offered.
    const bool available =
        _conditionsChecker ? _conditionsChecker->IsOrderAvailable(predefined) : predefined.BlockersData.empty();
    if (!available) return;

    // Works on a clone, so the customer, time and index written below stay out of the template.
    auto order = platform::MakeRef<OrderData>(predefined.Clone());
    order->OrderType = OrderType::Merge;
    // A customer of 0 stands for none chosen; a customer set in the template is kept.
    if (order->Customer == 0) order->Customer = _icons.GetRandomCustomer(OrderType::Merge);
    if (!initial) order->AppearTime = DelayedAppearTime();
    // The link back to the sequence: completion uses it to advance the index, and the check above
    // uses it to avoid offering the same order twice.
    order->PredefinedIndex = index;
    AddOrder(order);
    SendOrderActionAnalytic(OrderAction::Recieved, *order);
    RaiseDataChanged();
}

void OrdersAssistant::GenerateOrders(int32_t count, bool initial) {
    if (count <= 0) return;
    // Generation can run before any history was loaded; the starting chance then comes from the
    // default config entry.
    if (!_currentData.History) _currentData.History = GenerationHistory(MergeOrderGenerationDataEntry{}.StartChanceFor2ItemsOrder);
    GenerationHistory& history = *_currentData.History;
    std::vector<OrderData> current;
    current.reserve(_data.size());
    // The snapshot holds copies of orders of all types, not only those that count towards the
    // limit, so the history knows everything now on the board.
    for (const auto& order : _data)
        if (order) current.push_back(*order);
    history.UpdateCurrentOrders(current);

    int32_t unmetLaborCondition = 0;
    bool isNewLaborChain = false;
    std::vector<OrderData> made = OrdersManager()->Generate(count, history, unmetLaborCondition, isNewLaborChain);
    for (OrderData& made1 : made) {
        auto order = platform::MakeRef<OrderData>(std::move(made1));
        order->Customer = _icons.GetRandomCustomer(order->OrderType);
        // A time of 0 means no delay, used when the board is filled at loading.
        order->AppearTime = initial ? 0 : DelayedAppearTime();
        // Created once and reused. While the table is missing, each further order tries again.
        if (!_additionalReward) {
            // Without the merge table the roller waits for it; the order goes without an extra reward.
            platform::Ref<MergeConfigData> merge;
            if (RemoteConfigs::TryGetConfigByType(ConfigType::Merge, merge))
                _additionalReward = platform::MakeRef<AdditionalReward>(merge->AdditionalOrderRewardsData);
        }
        // Applied before the record is sent and before the order reaches the panel, so both see
        // the order in its final form.
        if (_additionalReward) _additionalReward->AddTo(*order);
        SendOrderActionAnalytic(OrderAction::Recieved, *order);
        AddOrder(order);
    }
}

// Completing.

void OrdersAssistant::OrderCompletionHandler(const platform::Ref<OrderData>& orderRef) {
    if (!orderRef) return;
    // The panel's reference may be dropped by the removal below.
    platform::Ref<OrderData> order = orderRef;
    // Must come before CompleteMergeOrder, which fills the free place and reads the index to
    // choose the next order. Orders can be completed out of turn, so the index skips all that are
    // done: with -1, 0 and 2 completed and the index at 1, completing 1 moves it to 3.
    if (order->PredefinedIndex >= 0) {
        _currentData.CompletedPredefinedIndexes.push_back(order->PredefinedIndex);
        while (Contains(_currentData.CompletedPredefinedIndexes, _currentData.PredefinedOrderIndex))
            ++_currentData.PredefinedOrderIndex;
    }
    // The listed types are paid out and taken off the board here. For any other type this method
    // only runs the order's own callback and sends the record.
    switch (order->OrderType) {
        case OrderType::Merge:
        case OrderType::MergeTerminable:
        case OrderType::OneTimeSpawnerEventHelp:
        case OrderType::OneTimeSpawnerEventHelpTutorial:
        case OrderType::ForcelyAddedForTutorial:
            CompleteMergeOrder(order);
            _icons.Remove(order->Customer);
            break;
        default: break;
    }
    // For the types handled above, the order has already left the list and its place may be taken
    // when this callback runs.
    if (order->OnComplete) order->OnComplete(*order);
    if (order->PredefinedIndex >= 0) GoodActionAnalyticData::SendCompleteMergeTask();
    SendOrderActionAnalytic(OrderAction::Complete, *order);
}

void OrdersAssistant::CompleteMergeOrder(const platform::Ref<OrderData>& orderRef) {
    if (!orderRef) return;
    platform::Ref<OrderData> order = orderRef;
    // Gathered before the rewards are given, so an object placed on the board by the reward step
    // cannot be consumed as payment. Handles are kept because a content may be gone by the time it
    // is examined.
    std::vector<platform::Handle<AMergeContent>> contents;
    if (platform::Ref<game::RuntimeContentManager> registry = RunTimeInstance() ? RuntimeContentManager() : nullptr)
        for (AMergeContent* content : registry->GetAll<AMergeContent>()) contents.emplace_back(content);

    for (const ItemData& reward : order->Rewards) TakeReward(reward, *order);
    if (ActiveEvents::AnyStarted()) GiveEventReward(*order);

    for (const ItemData& item : order->Items) {
        // One content is taken per unit, so a count of 3 consumes three separate contents. A unit
        // without a match is skipped and completion goes on.
        for (int32_t unit = 0; unit < item.Count; ++unit) {
            // A content qualifies only if it is in use and active, not already being destroyed,
            // not under a cover, and equal to the item in both name and layer.
            auto match = std::find_if(contents.begin(), contents.end(), [&item](const platform::Handle<AMergeContent>& h) {
                AMergeContent* c = h.Get();
                return c && !c->FreeInPool && c->gameObject()->activeInHierarchy() && !c->IsDestroying() &&
                       c->name() == item.Name && c->Layer() == item.Layer && !c->IsUnderCover();
            });
            if (match == contents.end()) continue;
            AMergeContent* content = match->Get();
            // Out of the list first, so each unit takes a content of its own.
            contents.erase(match);
            content->Kill();
        }
    }

    // The config is kept from LoadOrders; before a load the default capacity applies.
    const int32_t capacity =
        _ordersGenConfig ? _ordersGenConfig->OrderHistoryCapacity() : MergeOrderGenerationDataEntry{}.OrderHistoryCapacity;
    if (!_currentData.History) _currentData.History = GenerationHistory(MergeOrderGenerationDataEntry{}.StartChanceFor2ItemsOrder);
    // Recorded before new orders are generated below, so the generator already sees these items as
    // recent.
    _currentData.History->AddToHistory(order->Items, capacity);

    // Removal has to precede the refill: the limit is checked against the list, and an order still
    // in it would keep its place occupied.
    RemoveOrder(order);
    GenerateNewOrders(false);
    RaiseDataChanged();

    if (const auto& contexts = Contexts::sharedInstance()) {
        PlayerDataContext& data = *contexts->playerData();
        // A missing counter reads as 0, so the first completed order stores 1. The forced save
        // comes after UpdateSubs so that it follows both values written here.
        const int32_t completed = data.GetIntValue(std::string(OrdersCompletedKey), 0) + 1;
        data.SetIntValue(std::string(OrdersCompletedKey), completed);
        UpdateSubs(completed);
        data.SaveForce(DataTypes::Resources, nullptr);
    }
    // Listeners are told after the payout, the refill and the save request. The local reference
    // keeps the order alive for them although it is off the board.
    OnCompleteMergeOrder().Invoke(order.get());
    // Done last, once the completed timed order is out of the list and the next one can take its
    // role.
    if (order->OrderType == OrderType::MergeTerminable) OnCompleteTerminable();
}

// Coins go to the player's resources, and anything else is queued at the rewards spawner as a
// board item. The name is taken from the prefab when there is one, since it may differ from the
// name in the reward.
void OrdersAssistant::TakeReward(const ItemData& reward, const OrderData& order) {
    platform::Handle<ContentPool> pool = RunTimeInstance() ? Content() : nullptr;
    AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(reward.Name) : nullptr;
    const std::string name = prefab ? prefab->name() : reward.Name;
    IOrdersPanel* panel = Panel();
    // Checked before the missing-prefab case, so a coin reward named this way is paid even when
    // the pool has no prefab for it.
    if (name == CoinsElementName) {
        const auto& contexts = Contexts::sharedInstance();
        if (!contexts) return;
        // The save is handed over as a callback instead of being requested here. Without a panel
        // the animation gets an empty target.
        ContextsResources::AddAnimatedResource(
            *contexts, Resource(ResourceType::Coin, "", reward.Count), OrderReward(),
            panel ? panel->GetAdditionalRewardTarget(order) : ResourceCollectTarget::Empty(),
            [] { RequestSave(DataTypes::Merge | DataTypes::Resources); });
        return;
    }
    if (!prefab) {
        platform::Debug::LogError("No merge template \"" + reward.Name + "\" for an order reward; the reward is not given.");
        return;
    }
    RewardsSpawner* spawner = GetRewardsSpawner();
    // A board that lost its rewards spawner gets a new one, so that the reward is not lost.
    if (!spawner) spawner = PlaceRewardsSpawner();
    if (!spawner) {
        platform::Debug::LogError("Failed to receive additional reward! RewardsSpawner is Missing!");
        return;
    }
    // With no panel to tell where the order's card is, the item flies from the assistant's own
    // position.
    const platform::Vector3 from = panel ? panel->GetAdditionalRewardPosition(order) : transform()->position();
    // Layers count from 1 and icons from 0, so an item of layer 3 uses icon 2.
    spawner->AddToQueueAnimated(from, prefab->GetIcon(reward.Layer - 1), name, reward.Layer, "");
}

// Returns the remembered spawner while it is usable, otherwise the first usable one in the
// registry, which is then remembered. A spawner returned to the pool or being destroyed does not
// count, even if its handle still resolves.
RewardsSpawner* OrdersAssistant::GetRewardsSpawner() {
    const auto usable = [](RewardsSpawner* s) { return s && !s->FreeInPool && !s->IsDestroying(); };
    if (usable(_rewardsSpawner.Get())) return _rewardsSpawner.Get();
    _rewardsSpawner = nullptr;
    platform::Ref<game::RuntimeContentManager> registry = RunTimeInstance() ? RuntimeContentManager() : nullptr;
    if (!registry) return nullptr;
    for (RewardsSpawner* spawner : registry->GetAll<RewardsSpawner>()) {
        if (!usable(spawner)) continue;
        _rewardsSpawner = spawner;
        return spawner;
    }
    return nullptr;
}

// Null means that nothing was placed: no running board, no prefab, no slot manager, or no free
// slot. TakeReward then logs the loss of the reward.
RewardsSpawner* OrdersAssistant::PlaceRewardsSpawner() {
    if (!RunTimeInstance()) return nullptr;
    platform::Handle<ContentPool> pool = Content();
    platform::Ref<game::SlotManager> slots = SlotManager();
    RewardsSpawner* prefab = pool ? pool->GetPrefab<RewardsSpawner>(RewardsSpawnerName) : nullptr;
    if (!prefab || !slots) return nullptr;
    for (Slot* slot : slots->GetAllActive()) {
        // Takes the first active slot that holds no content on any layer, so nothing on the board
        // is displaced.
        if (!slot || !slot->IsActiveSlot || !slot->GetContentInLayersOrder().empty()) continue;
        auto* spawner = pool->Emit<RewardsSpawner>(prefab, false, true);
        if (!spawner) return nullptr;
        spawner->Setup(slot, {1, 1});
        spawner->Initialize();
        spawner->set_Layer(1);
        spawner->OnChangeLayer(1);
        platform::Debug::LogError("RewardsSpawner is Missing! A new one was placed for the order rewards.");
        // Remembered at once, so the order's next reward uses this spawner and does not place
        // another.
        _rewardsSpawner = spawner;
        return spawner;
    }
    return nullptr;
}

// Does not check for a running event itself; CompleteMergeOrder does so before calling.
void OrdersAssistant::GiveEventReward(const OrderData& order) {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    IOrdersPanel* panel = Panel();
    ContextsResources::AddAnimatedResource(
        *contexts, Resource(ResourceType::EventCup, "", GetEventReward(order.OrderType)), OrderReward(),
        panel ? panel->GetAdditionalRewardTarget(order) : ResourceCollectTarget::Empty(),
        [] { RequestSave(DataTypes::Merge | DataTypes::Resources); });
}

// The counterpart without animation, for a given number of cups. It checks for a running event
// itself and requests the save immediately.
void OrdersAssistant::AddEventReward(int32_t value) {
    if (!ActiveEvents::AnyStarted()) return;
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    ContextsResources::AddEventCups(*contexts, value, OrderReward());
    RequestSave(DataTypes::Merge | DataTypes::Resources);
}

// The table gives the total number of subscribers for this many completed orders, not an increase,
// so the stored value is replaced and not added to.
void OrdersAssistant::UpdateSubs(int32_t count) {
    const auto& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    PlayerDataContext& data = *contexts->playerData();
    const std::string key(SubscriptionsData::CounterKey);
    // Subscribers are counted by the photo feed's designer table; a root without one (a tool's)
    // has nothing to count by, and the player's count stays as it is.
    AssetsContext* assets = contexts->assets();
    ConfigurableRoot* root = assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    platform::Ref<PhotoFeed::SubscriptionsConfig> table = root ? root->SubscribersData : nullptr;
    if (!table) return;
    const int32_t subscribers = table->GetSubscriptionsCount(count);
    const int32_t before = data.GetIntValue(key, 0);
    data.SetIntValue(key, subscribers);
    // The mark is shown only on growth: going from 120 to 150 sets it, while staying at 150 does
    // not.
    if (before >= subscribers) return;
    // New subscribers wait in the photo feed: its HUD button shows its mark.
    if (platform::Handle<HUD> hud = HUD::From(contexts.get()))
        if (hud->VorirUredButton && hud->VorirUredButton->Notifier()) hud->VorirUredButton->Notifier()->Mark(true);
}

// Expiry and cancelling.

void OrdersAssistant::OrderTerminated(const platform::Ref<OrderData>& orderRef) {
    // A reference of its own keeps the order alive if the panel drops its one during removal. No
    // successor is added here; that is left to later calls of the timed order methods.
    platform::Ref<OrderData> order = orderRef;
    RemoveOrder(order);
    _terminableOrder = nullptr;
    RaiseDataChanged();
}

void OrdersAssistant::OrderCanceled(const platform::Ref<OrderData>& orderRef) {
    platform::Ref<OrderData> order = orderRef;
    if (!order) return;
    // Runs while the order is still in the list, before the panel is told to remove it. No history
    // is written and the free place is not refilled here.
    if (order->OnCancel) order->OnCancel(*order);
    RemoveOrder(order);
    RaiseDataChanged();
}

// Timed orders.

void OrdersAssistant::UpdateTerminableOrder() {
    if (!_terminableOrdersEnabled) return;
    OrdersGeneratorManager* manager = OrdersManager();
    // Brings the reference in line with the list: it is set to the timed order found there or
    // cleared when there is none. This is how a timed order restored from a save is picked up
    // again.
    ContainOrder(OrderType::MergeTerminable, _terminableOrder);
    if (_terminableOrder || manager->TerminatedInCooldown()) return;
    if (platform::Ref<OrderData> order = manager->TryGetTerminableOrder()) {
        _terminableOrder = order;
        AddOrder(order);
    }
}

// Adds the spent energy to the generator's count, makes sure a timed order is waiting, and starts
// it once enough has been spent. During the cooldown the energy is still counted, but no new order
// is added.
void OrdersAssistant::TrackSpendedEnergyForTerminableOrder(int32_t count) {
    if (!_terminableOrdersEnabled) return;
    OrdersGeneratorManager* manager = OrdersManager();
    // Kept before a new waiting order resets the generator's count.
    const int32_t total = manager->TrackSpendedEnergy(count);
    if (!_terminableOrder) {
        if (manager->TerminatedInCooldown()) return;
        platform::Ref<OrderData> order = manager->TryGetTerminableOrder();
        if (!order) return;
        _terminableOrder = order;
        AddOrder(order);
    }
    // With a required energy of 50, a total of 48 leaves the order waiting and 50 starts it. In
    // the level editor any amount is enough.
    if (_terminableOrder->AppearTime > 0 && (LevelEditorLink::Instance() || total >= _terminableOrder->AppearEnergy))
        TryStartTerminableOrder(false);
}

// The manager decides whether the order may start and works on the object itself. If it refuses,
// false is returned and the customer, the discovery and the listeners are left alone.
bool OrdersAssistant::TryStartTerminableOrder(bool isForced) {
    if (!_terminableOrder || !OrdersManager()->TryStartTerminableOrder(*_terminableOrder, isForced)) return false;
    _terminableOrder->Customer = _icons.GetRandomCustomer(_terminableOrder->OrderType);
    DiscoverLocked(*_terminableOrder);
    RaiseDataChanged();
    return true;
}

platform::Ref<OrderData> OrdersAssistant::ForceStartTerminableOrder() {
    OrdersGeneratorManager* manager = OrdersManager();
    ContainOrder(OrderType::MergeTerminable, _terminableOrder);
    // An order that already has items counts as started and is returned unchanged, so calling this
    // repeatedly does not restart it.
    if (_terminableOrder && !_terminableOrder->Items.empty()) return _terminableOrder;
    if (!_terminableOrder) {
        platform::Ref<OrderData> order = manager->TryGetTerminableOrder();
        if (!order) return nullptr;
        _terminableOrder = order;
        AddOrder(order);
    }
    // If the start is refused the caller gets null, but the order added above stays on the board,
    // waiting.
    return TryStartTerminableOrder(true) ? _terminableOrder : nullptr;
}

void OrdersAssistant::OnCompleteTerminable() {
    OrdersGeneratorManager* manager = OrdersManager();
    // The manager must hear of the completion before it is asked below whether that was the last
    // repeat and whether it has a next order.
    manager->OnCompleteTerminable();
    _terminableOrder = nullptr;
    if (manager->TerminatedLastRepeat()) return;
    if (platform::Ref<OrderData> order = manager->TryGetTerminableOrder()) {
        _terminableOrder = order;
        AddOrder(order);
    }
}

// Tutorials.

void OrdersAssistant::ForceAddOrderForTutorial(const ItemData& item) {
    platform::Ref<PlayerLevelsConfigData> levels;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, levels)) {
        platform::Debug::LogError("Player levels config is missing!");
        return;
    }
    OrdersGeneratorManager* manager = OrdersManager();
    if (!_currentData.History) _currentData.History = GenerationHistory(MergeOrderGenerationDataEntry{}.StartChanceFor2ItemsOrder);
    // The manager is refreshed with the history and levels first, because the coin reward below is
    // calculated by that same manager.
    manager->UpdateData(*_currentData.History, *levels);
    auto order = platform::MakeRef<OrderData>();
    order->OrderType = OrderType::ForcelyAddedForTutorial;
    order->Customer = _icons.GetRandomCustomer(OrderType::Merge);
    order->Items = {item};
    float realLabourness = 0.f;
    order->Rewards = {manager->CalculateCoins(order->Items, realLabourness)};
    AddOrder(order);
}

void OrdersAssistant::UpdateOrderForTutorial(const platform::Ref<OrderData>& order) {
    if (IOrdersPanel* panel = Panel()) panel->ChangeOrderForTutorial(order);
}

// Queries and the saved state.

bool OrdersAssistant::ContainOrder(OrderType type, platform::Ref<OrderData>& order) const {
    for (const auto& candidate : _data) {
        if (candidate && candidate->OrderType == type) {
            order = candidate;
            return true;
        }
    }
    order = nullptr;
    return false;
}

bool OrdersAssistant::ContainMetaOrder(const std::string& questName, platform::Ref<QuestOrderData>& order) const {
    // The cache is searched as well, so a quest order that is still waiting for the load is also
    // found. Empty entries and orders of other classes fail the cast and are skipped.
    for (const auto* list : {&_cachedOrders, &_data}) {
        for (const auto& candidate : *list) {
            auto quest = std::dynamic_pointer_cast<QuestOrderData>(candidate);
            if (quest && quest->QuestName == questName) {
                order = quest;
                return true;
            }
        }
    }
    order = nullptr;
    return false;
}

// Rebuilds the saved part from the board on each call, keeping only orders of savable types. The
// result refers to the assistant's own data, which the next call or load changes, so a caller that
// needs it longer must copy it.
const OrdersSavedData& OrdersAssistant::GetActualData() {
    _currentData.Orders.clear();
    for (const auto& order : _data)
        if (order && IsWithin(order->OrderType, OrderType::Savable)) _currentData.Orders.push_back(*order);
    if (_ordersManager) _currentData.PlannerSaveData = _ordersManager->CurrentPlanner().GetSaveData();
    else _currentData.PlannerSaveData.reset();
    return _currentData;
}

int32_t OrdersAssistant::GetPredefinedOrderIndex() const { return _currentData.PredefinedOrderIndex; }

// Moves only the index: the completed list stays as it is, and no order is offered until the next
// fill.
void OrdersAssistant::SetPredefinedOrderIndex(int32_t index) {
    _currentData.PredefinedOrderIndex = index;
    RaiseDataChanged();
}

bool OrdersAssistant::IsOrderCompleted(int32_t id) const {
    // Ids count from 1 and indexes from 0, so id 1 checks index 0. Id 0 becomes -1, the entry
    // GenerateNewOrders adds when the sequence begins.
    return Contains(_currentData.CompletedPredefinedIndexes, id - 1);
}

// Replaces the scripted sequence and tells whether anything differed. A change in length rebuilds
// the whole list; with equal lengths only the differing entries are overwritten. Orders already on
// the board are clones and keep their old contents.
bool OrdersAssistant::UpdatePredefinedOrders(const std::vector<OrderData>& predefineData) {
    bool changed = false;
    if (predefineData.size() != _predefinedOrders.size()) {
        _predefinedOrders.clear();
        changed = true;
    }
    for (size_t i = 0; i < predefineData.size(); ++i) {
        if (_predefinedOrders.size() <= i) _predefinedOrders.emplace_back();
        if (!(_predefinedOrders[i] == predefineData[i])) {
            _predefinedOrders[i] = predefineData[i];
            changed = true;
        }
    }
    return changed;
}

// Lists each distinct item once, in the order of first appearance, for all orders on the board
// whatever their type. Orders still in the cache are not included.
std::vector<ItemData> OrdersAssistant::GetAllActualItemsForOrders() const {
    std::vector<ItemData> items;
    for (const auto& order : _data) {
        if (!order) continue;
        for (const ItemData& item : order->Items)
            if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return items;
}

void OrdersAssistant::ConsumeItem(ASlotContent* item) {
    if (item) item->Kill();
}

// Only the exact Merge type counts. Timed, event and tutorial orders therefore never reduce the
// free places in GenerateNewOrders.
int32_t OrdersAssistant::CountMergeOrders() const {
    return static_cast<int32_t>(std::count_if(_data.begin(), _data.end(), [](const platform::Ref<OrderData>& order) {
        return order && order->OrderType == OrderType::Merge;
    }));
}

void OrdersAssistant::SendOrderActionAnalytic(OrderAction orderAction, const OrderData& orderData) {
    OrderActionAnalyticData record;
    // Completing an order whose type lies within the Meta group is recorded as a move to meta;
    // every other action is passed on unchanged.
    record.action = orderAction == OrderAction::Complete && IsWithin(orderData.OrderType, OrderType::Meta)
                        ? OrderAction::MoveToMeta
                        : orderAction;
    record.type = OrderTypeName(orderData.OrderType);
    record.difficult = DifficultName(orderData.CalculatedDifficulty);
    record.rewards = JoinIds(orderData.Rewards);
    record.items = JoinIds(orderData.Items);
    const std::string coin = platform::EnumInfo<ResourceType>::ToString(ResourceType::Coin);
    // The gold figure comes from the items the order asks for, not from its rewards, and only from
    // the first coin entry. Without one the field keeps its initial value.
    for (const ItemData& item : orderData.Items) {
        if (item.Name == coin) {
            record.gold = item.Count;
            break;
        }
    }
    record.Send();
}

}  // namespace game::orders
