/*
 * Drives one order card: what its slots show, whether the order can be handed in, and how long a
 * timed order has left. UpdateOrder fills the card; afterwards board events, coin changes and
 * UpdateStatus refresh the items. An item whose readiness flips leads to CheckCompletion, which
 * sets the ready state and freezes or resumes the countdown kept in the order data. Tick advances
 * the timer and finishes a hide begun by HideTab. Buttons and expiry raise events carrying the
 * order and leave the outcome to listeners.
 */
#include "merge_ui/orders/OrderTab.h"

#include <algorithm>

#include "board/contents/RuntimeContentManager.h"
#include "board/contents/SlotContents.h"
#include "board/slots/Slot.h"
#include "board/engine/MergeEnums.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/helpers/TimeHelper.h"
#include "core/resources/ContextsResources.h"
#include "activities/events/EventsHelper.h"
#include "merge/contents/AMergeContent.h"
#include "merge/orders/OrderData.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/TutorialManager.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/generated/PlayerDataEntity.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/orders/OrdersIcons.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "board/contents/ContentPool.h"
#include "platform/render/Texture.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "board/engine/LevelEditorLink.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/time/DateTime.h"

namespace game::orders {

namespace {

constexpr std::string_view CoinName = "Coin";
constexpr int64_t TicksPerSecond = 10'000'000;

// Treats order types as bit sets: true when type has no bit outside group. For example 0b0010 lies
// within 0b0110, while 0b1010 does not because its top bit is left over. A type of zero would lie
// within every group.
bool Within(OrderType type, OrderType group) {
    return (static_cast<int32_t>(type) & ~static_cast<int32_t>(group)) == 0;
}

int64_t Now() { return platform::DateTime::Now().Ticks(); }

TutorialManager* Tutorials() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? TutorialManagerOf(*runtime).Get() : nullptr;
}

// No tutorial engine means no tutorial holds anything back.
bool IsTutorialComplete(std::string_view id) {
    TutorialManager* tutorials = Tutorials();
    return !tutorials || tutorials->IsTutorialComplete(std::string(id));
}

void RaiseDataChanged() { Project::DataChanged().Invoke(nullptr); }

// The meta tutorial runs the step; its end completes the board tutorial of that id.
void RequestTutorialStep(std::string_view id) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (MetaDataContext* meta = contexts ? contexts->metaData() : nullptr)
        meta->CreateEntity()->AddTutorialStep(std::string(id));
}

int CompareInts(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// Items.

void OrderItem::UpdateItem(const ItemData& data) {
    _name = data.Name;
    _countToCollect = data.Count;
    _layer = data.Layer;
    ToggleCountAndBack(true);
    // Cleared first, so an item whose prefab or runtime is absent shows no icon rather than the
    // one left by the slot's previous item.
    Icon = nullptr;
    if (_name == CoinName) {
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
            Icon = ContextsResources::GetResoureSprite(*contexts, Resource(ResourceType::Coin, "", 0));
    } else if (platform::Handle<RunTime> runtime = RunTime::SharedInstance(); runtime && runtime->Content) {
        // Layers count from one here and icons from zero: layer 3 takes icon 2.
        if (auto* content = runtime->Content->GetPrefab<AMergeContent>(_name)) Icon = content->GetIcon(_layer - 1).get();
    }
    UpdateStatus();
}

void OrderItem::OnClicked() {
    if (_name == CoinName) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    CommonMergeItemInfo::Show(MergeElementInfo{{}, _name, _layer}, {});
}

// Coins are counted from the player's balance, other items from board content with the same name
// and exact layer that no cover hides. Without a runtime the available count of such items stays
// zero.
void OrderItem::UpdateStatus() {
    int32_t available = 0;
    if (_name == CoinName) {
        available = ContextsResources::Coins();
    } else if (platform::Handle<RunTime> runtime = RunTime::SharedInstance(); runtime && runtime->RuntimeContentManager) {
        available = runtime->RuntimeContentManager->Count<AMergeContent>([this](AMergeContent* element) {
            return element->name() == _name && element->Layer() == _layer && !element->IsUnderCover();
        });
    }
    _countCurrent = available;
    SetReady(available >= _countToCollect);
    if (_readyToCollect) {
        CountLabelShown = false;
        return;
    }
    const int32_t missing = _countToCollect - _countCurrent;
    // The label gives what is still missing, and only from two up: needing 3 with 1 available
    // shows x2, with 2 available shows nothing.
    CountLabelShown = missing > 1;
    if (CountLabelShown) CountText = "x" + std::to_string(missing);
}

void OrderItem::SetReady(bool value) {
    if (_readyToCollect == value) return;
    _readyToCollect = value;
    ReadyToCollectStatusChanged.Invoke();
}

// Cards.

OrderTab::OrderTab() : _items(ItemSlots) {
    for (OrderItem& item : _items)
        item.ReadyToCollectStatusChanged += [this] { ItemReadyToCollectStatusChangedHandler(); };
    _onSpawned = [this](ASlotContent* content, ABlock*, SpawnSource source, int32_t) {
        if (content && source == SpawnSource::Tap) RefreshItemsNamed(content->name());
    };
    _onRemoved = [this](ALiveContent* content) {
        if (!content || content->IsOutOfSession()) return;
        // Removing a cover exposes the block beneath it, which UpdateStatus can then count, so the
        // block's name is refreshed instead of the cover's.
        if (auto* cover = dynamic_cast<ACover*>(content)) {
            if (Slot* slot = cover->LastSlot())
                if (ASlotContent* block = slot->Block()) RefreshItemsNamed(block->name());
            return;
        }
        RefreshItemsNamed(content->name());
    };
    _onLayerChanged = [this](ASlotContent* content) {
        if (content) RefreshItemsNamed(content->name());
    };
    Project::ContentSpawned() += _onSpawned;
    Project::ContentRemoved() += _onRemoved;
    Project::ContentLayerChanged() += _onLayerChanged;
}

OrderTab::~OrderTab() {
    ListenToCoins(false);
    Project::ContentSpawned() -= _onSpawned;
    Project::ContentRemoved() -= _onRemoved;
    Project::ContentLayerChanged() -= _onLayerChanged;
}

void OrderTab::RefreshItemsNamed(const std::string& name) {
    if (!IsActive || !_data) return;
    for (OrderItem& item : _items)
        if (item.Visible && item.Name() == name) item.UpdateStatus();
}

void OrderTab::ListenToCoins(bool on) {
    // The context may have destroyed and reused the entity meanwhile.
    if (_coinsEntity && _coinsEntity->isEnabled() && _coinsEntity->creationIndex() == _coinsEntityCreation)
        _coinsEntity->OnComponentReplaced -= platform::Bind(this, &OrderTab::CoinsReplaced);
    _coinsEntity = nullptr;
    if (!on) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    if (!data || !data->hasCoins()) return;
    _coinsEntity = data->coinsEntity();
    _coinsEntityCreation = _coinsEntity->creationIndex();
    _coinsEntity->OnComponentReplaced += platform::Bind(this, &OrderTab::CoinsReplaced);
}

void OrderTab::CoinsReplaced(platform::ecs::Entity*, int, platform::ecs::IComponent*, platform::ecs::IComponent*) {
    RefreshItemsNamed(std::string(CoinName));
}

void OrderTab::ItemReadyToCollectStatusChangedHandler() {
    CheckCompletion();
    ItemStatusChanged.Invoke();
}

void OrderTab::UpdateOrder(const platform::Ref<OrderData>& data) {
    if (!data) return;
    // The same order object may be passed again as a refresh; the expiry mark survives that and is
    // cleared only for a different order.
    if (_data.get() != data.get()) _terminationRaisedFor = nullptr;
    _data = data;
    CancelShown = data->CanCanceled;
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        CustomerIcon = assistant->Icons().GetCustomerIcon(*data);
    for (size_t i = 0; i < _items.size(); ++i) {
        // Slots past the end of the order's list are hidden but keep their old data, which is why
        // counting checks Visible.
        _items[i].Visible = i < data->Items.size();
        if (_items[i].Visible) _items[i].UpdateItem(data->Items[i]);
    }
    VisibleRewards = std::min(static_cast<int32_t>(data->Rewards.size()), RewardViews);

    EventCupShown = Within(data->OrderType, OrderType::AllMerge) && EventsHelper::IsActiveEvent();
    EventCupText = EventCupShown ? (data->OrderType == OrderType::MergeTerminable ? "2" : "1") : "";

    // Stays zero for types outside MetaEarnCoins, which keeps the coin counter hidden; otherwise
    // the first coin item sets the target.
    _coinsToEarn = 0;
    if (Within(data->OrderType, OrderType::MetaEarnCoins)) {
        for (const ItemData& item : data->Items) {
            if (item.Name == CoinName) {
                _coinsToEarn = item.Count;
                break;
            }
        }
    }
    // Listening follows the items, not the order type: any order that asks for coins must react to
    // the balance. Passing false drops a subscription left by the previous order.
    ListenToCoins(std::any_of(data->Items.begin(), data->Items.end(),
                              [](const ItemData& item) { return item.Name == CoinName; }));
    UpdateCounter();
    CheckTerminableTutorial();
    // Items whose readiness did not change raised no event, so the card checks once more after all
    // slots hold the new data.
    CheckCompletion();
}

void OrderTab::UpdateStatus() {
    for (OrderItem& item : _items)
        if (item.Visible) item.UpdateStatus();
    CheckCompletion();
}

// Compares ready visible items with the full item list, so an order without items is ready at
// once, and an order must fit in ItemSlots to become ready. The animator, effect, raycasts and
// countdown all follow that one result.
void OrderTab::CheckCompletion() {
    if (!_data) return;
    const bool ready = CountReadyItems() >= static_cast<int32_t>(_data->Items.size());
    IsReady = ready;
    AnimatorReady = ready;
    const bool effect =
        ready && (Within(_data->OrderType, OrderType::Meta) || _data->OrderType == OrderType::MetaBuilding);
    EffectShown = effect;
    _prevEffectState = effect;
    ToggleItemsRaycast(!ready);
    if (!ready) {
        Unfreeze();
        return;
    }
    Freeze();
    SharedAudioCalls::PlayAudioClip(TAudio::special_offer);
    if (_data->OrderType != OrderType::Merge) CheckQuestTutorial();
}

// Stops the countdown of a ready order by noting the moment. A TerminationTime below 1 marks an
// untimed order. A positive FreezeTime means it is already frozen, and overwriting it would lose
// the time waited so far.
void OrderTab::Freeze() {
    if (!_data || _data->TerminationTime < 1 || _data->FreezeTime > 0) return;
    _data->FreezeTime = Now();
    RaiseDataChanged();
}

void OrderTab::Unfreeze() {
    if (!_data || _data->TerminationTime < 1 || _data->FreezeTime < 1) return;
    // Moves the deadline by the length of the pause, so the time left is the same as at the
    // freeze: deadline 100, frozen at 40, resumed at 70 gives 130, again 60 ahead.
    _data->TerminationTime += Now() - _data->FreezeTime;
    _data->FreezeTime = 0;
    RaiseDataChanged();
}

// Shows owned/target, such as 30/50, for orders with a coin target. The first slot's own count
// gives way to it and is toggled here only when the counter appears or goes.
void OrderTab::UpdateCounter() {
    const bool show = _coinsToEarn >= 1;
    if (show != CounterShown) {
        CounterShown = show;
        if (!_items.empty()) _items[0].ToggleCountAndBack(!show);
    }
    if (CounterShown) CounterText = std::to_string(ContextsResources::Coins()) + "/" + std::to_string(_coinsToEarn);
}

void OrderTab::Tick() {
    // The hide animation of the headless card ends on the frame after it starts.
    if (IsHiding) {
        HideAnimationCompleted();
        return;
    }
    UpdateCounter();
    // A ready timed order is frozen, so its timer hides and it cannot expire while it waits.
    const bool timed = _data && _data->TerminationTime > 0 && _data->FreezeTime < 1;
    TimerShown = timed;
    if (!timed) return;
    if (_isTerminableTutorialActive) {
        if (IsTutorialComplete(OrdersTutorials::Terminable))
            _isTerminableTutorialActive = false;
        else
            _data->TerminationTime = Now() + static_cast<int64_t>(_data->LiveTimeSeconds) * TicksPerSecond;
    }
    TimerText = TimeHelper::FormattedDate(_data->TerminationTime);
    const int64_t remaining = _data->TerminationTime - Now();
    float fill = 0.f;
    // Whole seconds left over the lifetime, scaled so that a full bar is 0.8: 300 of 600 seconds
    // gives 0.4.
    if (_data->LiveTimeSeconds > 0 && remaining > 0)
        fill = static_cast<float>(remaining / TicksPerSecond) / static_cast<float>(_data->LiveTimeSeconds) * 0.8f;
    // Small fills are raised to 0.06: 6 of 600 seconds gives 0.008 and becomes 0.06, while 5
    // seconds gives about 0.0067 and is left alone.
    if (fill > 0.007f && fill < 0.06f) fill = 0.06f;
    BarFill = fill;
    // Reported once per order: the card stays active until its hide ends, and another raise
    // would have the assistant remove a second, equal order.
    if (remaining < TicksPerSecond && _terminationRaisedFor != _data.get()) {
        _terminationRaisedFor = _data.get();
        platform::Ref<OrderData> order = _data;
        OrderTerminated.Invoke(order);
    }
}

// Refuses presses while the game is not running or an item is being dragged; a missing session or
// rule counts as no drag.
bool OrderTab::CanUseButtons() {
    if (!RunTime::IsRunning()) return false;
    SessionInfo* session = RunTime::SharedInstance()->Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    return !(rule && rule->DraggingItem());
}

void OrderTab::OnCompleteButton() {
    if (!_data || !IsReady || !CanUseButtons()) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    SharedAudioCalls::PlayAudioClip(TAudio::count_coins_back);
    // Locks card sorting before listeners act; the matching false comes when a show or hide
    // animation completes.
    OnSortingLocked.Invoke(true);
    platform::Ref<OrderData> order = _data;
    OrderCompleted.Invoke(order);
}

void OrderTab::OnCancelButton() {
    if (!_data || !CancelShown || !CanUseButtons()) return;
    SharedAudioCalls::PlayAudioClip(TAudio::count_coins_back);
    OnSortingLocked.Invoke(true);
    platform::Ref<OrderData> order = _data;
    OrderCanceled.Invoke(order);
}

// The show animation ends at once; cards filled during the first load show without it.
void OrderTab::ShowAnimation() {
    orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    if (assistant && assistant->IsFirstLoadingCompleted()) {
        AnimatorShow = true;
        SharedAudioCalls::PlayAudioClip(TAudio::carpet);
    }
    ShowAnimationCompleted();
}

// Only starts the hide. The card stays active until the next Tick completes it, so Tick must keep
// running on a hiding card.
void OrderTab::HideTab() {
    IsHiding = true;
    AnimatorShow = false;
}

void OrderTab::ShowAnimationCompleted() { OnSortingLocked.Invoke(false); }

void OrderTab::HideAnimationCompleted() {
    IsHiding = false;
    // Cleared before ItemStatusChanged is raised below, so listeners that sort or count already
    // see the card as inactive.
    IsActive = false;
    ListenToCoins(false);
    ResetCompletion();
    OnSortingLocked.Invoke(false);
    ItemStatusChanged.Invoke();
}

void OrderTab::ResetCompletion() {
    IsReady = false;
    EffectShown = false;
    ToggleItemsRaycast(true);
}

int32_t OrderTab::CountReadyItems() const {
    return static_cast<int32_t>(std::count_if(_items.begin(), _items.end(), [](const OrderItem& item) {
        return item.Visible && item.IsReadyToCollect();
    }));
}

int32_t OrderTab::CountRemainingItems() const {
    return (_data ? static_cast<int32_t>(_data->Items.size()) : 0) - CountReadyItems();
}

ResourceCollectTarget OrderTab::GetAdditionalRewardTarget() const {
    ResourceCollectTarget target;
    target.Position = RewardPosition;
    return target;
}

// Acts only if the last completion check turned the effect on, so passing true cannot light a card
// that has not earned it.
void OrderTab::SetEffectState(bool value) {
    if (_prevEffectState) EffectShown = value;
}

// The meta tutorial steps themselves are requested by the tutorial flow once it is built; the
// card only holds its countdown full while the timed-order tutorial runs.
void OrderTab::CheckTerminableTutorial() {
    if (!_data || _data->OrderType != OrderType::MergeTerminable || _data->WasStartedForcely ||
        IsTutorialComplete(OrdersTutorials::Terminable))
        return;
    // The countdown stays full until the lesson's step finishes and completes the tutorial.
    _isTerminableTutorialActive = true;
    RequestTutorialStep(OrdersTutorials::Terminable);
    // With a level editor link the lesson is completed at once, and the next timed Tick then
    // releases the countdown.
    if (LevelEditorLink::Instance())
        if (TutorialManager* tutorials = Tutorials()) tutorials->CompleteTutorial(std::string(OrdersTutorials::Terminable));
}

void OrderTab::CheckQuestTutorial() {
    if (IsTutorialComplete(OrdersTutorials::TutorialStep1)) return;
    auto* quest = dynamic_cast<const QuestOrderData*>(_data.get());
    if (quest && quest->QuestName == OrdersTutorials::QuestName1) RequestTutorialStep(OrdersTutorials::TutorialStep1);
}

// Three-way comparison for sorting: a negative result puts x first. Each rule is reached only when
// those above it did not decide, so their sequence is the priority. Moving the readiness rule up
// past the coin rule, for instance, would let a finished order overtake an unfinished coin order.
// Both pointers must be valid.
int OrderTab::Compare(const OrderTab* x, const OrderTab* y) {
    if (x == y) return 0;
    if (x->IsActive != y->IsActive) return x->IsActive ? -1 : 1;
    if (!x->IsActive || !x->_data || !y->_data) return 0;
    const OrderType tx = x->_data->OrderType;
    const OrderType ty = y->_data->OrderType;

    if (ty == OrderType::OneTimeSpawnerEventHelpTutorial) return 1;
    if (tx == OrderType::OneTimeSpawnerEventHelpTutorial) return -1;

    const bool coinsX = Within(tx, OrderType::MetaEarnCoins);
    const bool coinsY = Within(ty, OrderType::MetaEarnCoins);
    if (coinsX && coinsY) return 0;
    if (coinsX != coinsY) return coinsX ? -1 : 1;

    const bool tutorialX = tx == OrderType::ForcelyAddedForTutorial;
    const bool tutorialY = ty == OrderType::ForcelyAddedForTutorial;
    if (tutorialX && tutorialY) return 0;
    if (tutorialX != tutorialY) return tutorialX ? -1 : 1;

    const bool readyX = x->CountRemainingItems() == 0;
    const bool readyY = y->CountRemainingItems() == 0;
    if (readyX != readyY) return readyX ? -1 : 1;

    if (Within(ty, OrderType::Meta)) return Within(tx, OrderType::Meta) ? 0 : 1;
    if (tx == OrderType::OneTimeSpawnerEvent) return 1;
    if (Within(tx, OrderType::Meta)) return -1;
    if (ty == OrderType::MetaBuilding)
        return tx == OrderType::MetaBuilding ? CompareInts(y->CountRemainingItems(), x->CountRemainingItems()) : 1;
    if (tx == OrderType::MetaBuilding) return -1;
    // Earlier entries rank higher, so reordering this list reorders the cards.
    for (OrderType value :
         {OrderType::OneTimeSpawnerEventHelp, OrderType::MergeTerminable, OrderType::DecorationState}) {
        if (ty == value) return 1;
        if (tx == value) return -1;
    }
    // The arguments are swapped to put the card with more ready items first: 2 for x against 1 for
    // y gives -1.
    return CompareInts(y->CountReadyItems(), x->CountReadyItems());
}

}  // namespace game::orders
