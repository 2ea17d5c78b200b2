/*
 * Puts orders on a fixed set of cards and holds back those that cannot show yet. AddOrder either
 * fills a free card or queues the order in _appearingOrders; while the board runs, Update walks
 * that queue and sends due orders through Appear back into AddOrder. Card events arrive through
 * delegates joined in OnEnable, and a status change only counts a pending sort for Update to carry
 * out. Sorting reorders _tabs in place, so a loop whose body can trigger a sort needs _lockSorting
 * or a copy of the list.
 */
#include "merge_ui/orders/OrdersPanel.h"

#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "core/extensions/IEnumarableExtensions.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/orders/OrderTab.h"
#include "merge_ui/orders/OrdersSlotHighlight.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"

namespace game::orders {

namespace {

// True when type has no bit outside group: with group 0110, type 0100 passes and 1100 fails. A
// type of zero passes for every group.
bool Within(OrderType type, OrderType group) {
    return (static_cast<int32_t>(type) & ~static_cast<int32_t>(group)) == 0;
}

// Without a runtime or tutorial manager the step counts as open, so its order stays queued.
bool IsStepComplete(const std::string& step) {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    TutorialManager* tutorials = runtime ? TutorialManagerOf(*runtime).Get() : nullptr;
    return tutorials && tutorials->IsTutorialComplete(step);
}

}  // namespace

OrdersPanel::OrdersPanel() = default;
OrdersPanel::~OrdersPanel() = default;

void OrdersPanel::Awake() {
    // One card and one slot at least: the panel has nothing to show orders on otherwise.
    if (_tabCount < 1) _tabCount = 1;
    _tabs.clear();
    for (int32_t i = 0; i < _tabCount; ++i) _tabs.push_back(platform::MakeRef<OrderTab>());
    // Kept the same length as _tabs, because UpdateSorting writes it by card index.
    _slotsVisible.assign(_tabs.size(), false);
    _tabsAnchoredX = 0.f;
}

void OrdersPanel::SetPanelActive(bool active) { gameObject()->SetActive(active); }

void OrdersPanel::Subscribe(OrderTab& tab) {
    tab.OrderCompleted += _onCompleted;
    tab.OrderTerminated += _onTerminated;
    tab.OrderCanceled += _onCanceled;
    tab.ItemStatusChanged += _onStatusChanged;
    tab.OnSortingLocked += _onSortingLocked;
}

void OrdersPanel::Unsubscribe(OrderTab& tab) {
    tab.OrderCompleted -= _onCompleted;
    tab.OrderTerminated -= _onTerminated;
    tab.OrderCanceled -= _onCanceled;
    tab.ItemStatusChanged -= _onStatusChanged;
    tab.OnSortingLocked -= _onSortingLocked;
}

// Each enable makes a new highlight, which hears no board events until InitializeSlotHighlight is
// called.
void OrdersPanel::OnEnable() {
    _slotHighlight = platform::MakeRef<OrdersSlotHighlight>();
    if (_subscribed) return;
    for (const auto& tab : _tabs) Subscribe(*tab);
    _subscribed = true;
}

void OrdersPanel::OnDisable() {
    _slotHighlight = nullptr;
    if (_subscribed) {
        for (const auto& tab : _tabs) Unsubscribe(*tab);
        _subscribed = false;
    }
    // Orders still waiting are dropped here; they show after a new enable only if they are added
    // again.
    _appearingOrders.clear();
}

OrderTab* OrdersPanel::GetEmptyTab() {
    for (const auto& tab : _tabs)
        if (!tab->IsActive) return tab.get();
    platform::Debug::LogError("NO MORE TABS!");
    return nullptr;
}

OrderTab* OrdersPanel::FindTab(const OrderData& order) {
    for (const auto& tab : _tabs)
        if (tab->IsActive && tab->Order() && *tab->Order() == order) return tab.get();
    return nullptr;
}

void OrdersPanel::AddOrder(const platform::Ref<OrderData>& order) {
    if (!order) return;
    OrderTab* tab = GetEmptyTab();
    // A positive AppearTime queues the order even if that time has passed; RunAppearing compares
    // it with the clock. A full panel or an open tutorial step queues it as well.
    if (order->AppearTime > 0 || !tab || !order->TutorialStep.empty()) {
        _appearingOrders.push_back(order);
        return;
    }
    // Set before UpdateSorting, which derives the visible slots from IsActive; FindTab also skips
    // inactive cards.
    tab->IsActive = true;
    tab->UpdateOrder(order);
    UpdateSorting();
    tab->ShowAnimation();
    if (_slotHighlight) _slotHighlight->AddOrder(order);
}

void OrdersPanel::RemoveOrder(const platform::Ref<OrderData>& order) {
    if (!order) return;
    if (_slotHighlight) _slotHighlight->RemoveOrder(order);
    if (OrderTab* tab = FindTab(*order)) {
        tab->HideTab();
        UpdateSorting();
    }
}

void OrdersPanel::ChangeOrderForTutorial(const platform::Ref<OrderData>& order) {
    if (!order) return;
    OrderTab* found = nullptr;
    // A terminable order replaces the first terminable one found on a card, whichever order that
    // is; other types must equal the card's order.
    if (order->OrderType == OrderType::MergeTerminable) {
        for (const auto& tab : _tabs) {
            if (tab->Order() && tab->Order()->OrderType == OrderType::MergeTerminable) {
                found = tab.get();
                break;
            }
        }
    } else {
        for (const auto& tab : _tabs) {
            if (tab->Order() && *tab->Order() == *order) {
                found = tab.get();
                break;
            }
        }
        // Changes the caller's order object, even when no card holds it.
        order->OrderType = OrderType::ForcelyAddedForTutorial;
    }
    if (!found) return;
    found->UpdateOrder(order);
    UpdateSorting();
}

void OrdersPanel::UpdateVisual() {
    // UpdateStatus can raise card events, and a sort in the middle of the loop would reorder the
    // list being walked. One sort follows after the lock is lifted.
    _lockSorting = true;
    std::vector<platform::Ref<OrderData>> shown;
    for (const auto& tab : _tabs) {
        if (!tab->IsActive) continue;
        tab->UpdateStatus();
        if (tab->Order()) shown.push_back(tab->Order());
    }
    if (_slotHighlight) _slotHighlight->UpdateOrders(shown);
    _lockSorting = false;
    UpdateSorting();
}

void OrdersPanel::UpdateSorting() {
    if (_lockSorting) return;
    OrdersAssistant* assistant = OrdersAssistant::SharedInstance();
    // Until the first loading is completed, or without an assistant, cards take their places with
    // no slide time.
    _lastSortDuration = assistant && assistant->IsFirstLoadingCompleted() ? SortDuration : 0.f;
    IEnumarableExtensions::InsertionSort<platform::Ref<OrderTab>>(
        &_tabs, [](const platform::Ref<OrderTab>& x, const platform::Ref<OrderTab>& y) {
            return OrderTab::Compare(x.get(), y.get());
        });
    // Active cards fill the first slots; free ones hide at the end of the list.
    for (size_t i = 0; i < _tabs.size(); ++i) _slotsVisible[i] = _tabs[i]->IsActive;
}

void OrdersPanel::Update() {
    // Sorts asked for by a card change in the last frame.
    if (_pendingSorts > 0) {
        // Any number of status changes since the last frame costs one sort. The counter is cleared
        // first, so a change raised during the sort is kept for the next frame.
        _pendingSorts = 0;
        UpdateSorting();
        // Stays true when no card is active, or when every active order's type lies within
        // MetaEarnCoins.
        _allOrdersComplete = true;
        for (const auto& tab : _tabs)
            if (tab->IsActive && tab->Order() && !Within(tab->Order()->OrderType, OrderType::MetaEarnCoins))
                _allOrdersComplete = false;
    }
    if (!RunTime::IsRunning()) return;
    // A copy: a card's frame may free it or report an order, which changes the list's order.
    const std::vector<platform::Ref<OrderTab>> tabs = _tabs;
    for (const auto& tab : tabs)
        if (tab->IsActive) tab->Tick();
    if (!_appearingOrders.empty()) RunAppearing();
}

void OrdersPanel::RunAppearing() {
    if (_allOrdersComplete) {
        // With nothing else left to do, the first queued order that is not terminable is brought
        // forward without waiting for its time. Clearing the flag limits this to one order until
        // Update works it out again.
        for (const auto& order : _appearingOrders) {
            if (order->OrderType == OrderType::MergeTerminable) continue;
            _allOrdersComplete = false;
            Appear(order);
            return;
        }
    }
    const int64_t now = platform::DateTime::Now().Ticks();
    // A copy walked from its end: showing an entry changes the queue.
    const std::vector<platform::Ref<OrderData>> queued = _appearingOrders;
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
        const platform::Ref<OrderData>& order = *it;
        // A tutorial step takes precedence: while one is set, AppearTime is not looked at.
        if (order->TutorialStep.empty()) {
            if (now >= order->AppearTime) Appear(order);
        } else if (IsStepComplete(order->TutorialStep)) {
            // Must be emptied before Appear, or AddOrder would queue the order again.
            order->TutorialStep.clear();
            Project::DataChanged().Invoke(nullptr);
            Appear(order);
        }
    }
}

void OrdersPanel::Appear(const platform::Ref<OrderData>& order) {
    // Held: AddOrder may queue the same order again at the end of the queue.
    platform::Ref<OrderData> kept = order;
    // Zeroed first, since AddOrder queues any order whose time is positive.
    kept->AppearTime = 0;
    AddOrder(kept);
    for (auto it = _appearingOrders.begin(); it != _appearingOrders.end(); ++it) {
        if (*it == kept) {
            // Only the first match goes, which is the old entry. With a full panel, queue A, B
            // becomes A, B, A in AddOrder and then B, A, so A keeps waiting.
            _appearingOrders.erase(it);
            break;
        }
    }
}

platform::Vector3 OrdersPanel::GetAdditionalRewardPosition(const OrderData& order) {
    if (OrderTab* tab = FindTab(order)) return tab->GetAdditionalRewardPosition();
    return transform()->position();
}

ResourceCollectTarget OrdersPanel::GetAdditionalRewardTarget(const OrderData& order) {
    if (OrderTab* tab = FindTab(order)) return tab->GetAdditionalRewardTarget();
    ResourceCollectTarget target;
    target.Position = transform()->position();
    return target;
}

void OrdersPanel::InitializeSlotHighlight() {
    if (_slotHighlight) _slotHighlight->Initialize();
}

void OrdersPanel::SetEffectState(bool value) {
    for (const auto& tab : _tabs) tab->SetEffectState(value);
}

}  // namespace game::orders
