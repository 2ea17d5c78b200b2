#pragma once
// The column of order cards on the merge screen: shows each order the orders assistant hands it
// on a free card or holds it back until it may appear, keeps the cards sorted, forwards the
// cards' complete, cancel and time-out actions, and tells the board marks which orders show.

#include <cstdint>
#include <vector>

#include "merge/orders/IOrdersPanel.h"
#include "platform/scene/Component.h"

namespace game::orders {

class OrderTab;
class OrdersSlotHighlight;

class OrdersPanel : public platform::Behaviour, public IOrdersPanel {
public:
    static constexpr float SortDuration = 0.3f;
    // Where a card rests while the panel is inactive.
    static constexpr float HiddenAnchoredX = -420.f;

    // Designer value: how many cards the panel holds (the most orders shown at once).
    int32_t _tabCount = 5;

    OrdersPanel();
    ~OrdersPanel() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetPanelActive(bool active) override;
    void AddOrder(const platform::Ref<OrderData>& order) override;
    void RemoveOrder(const platform::Ref<OrderData>& order) override;
    void ChangeOrderForTutorial(const platform::Ref<OrderData>& order) override;
    void UpdateVisual() override;
    void UpdateSorting() override;
    platform::Vector3 GetAdditionalRewardPosition(const OrderData& order) override;
    ResourceCollectTarget GetAdditionalRewardTarget(const OrderData& order) override;
    void InitializeSlotHighlight() override;
    void SetEffectState(bool value);

    // The cards in display order.
    const std::vector<platform::Ref<OrderTab>>& Tabs() const { return _tabs; }
    const std::vector<platform::Ref<OrderData>>& AppearingOrders() const { return _appearingOrders; }
    OrdersSlotHighlight* SlotHighlight() const { return _slotHighlight.get(); }
    // Readable layout: whether slot i shows, the last sort's slide time, and each card's x.
    const std::vector<bool>& SlotsVisible() const { return _slotsVisible; }
    float LastSortDuration() const { return _lastSortDuration; }
    bool AllOrdersComplete() const { return _allOrdersComplete; }
    bool IsSortingLocked() const { return _lockSorting; }

private:
    OrderTab* GetEmptyTab();
    OrderTab* FindTab(const OrderData& order);
    void Appear(const platform::Ref<OrderData>& order);
    void RunAppearing();
    void UpdateSortingAnimation() { ++_pendingSorts; }
    void SetLockState(bool isLocked) { _lockSorting = isLocked; }
    void OnOrderCompleted(const platform::Ref<OrderData>& order) { OrderCompleted.Invoke(order); }
    void OnOrderTerminated(const platform::Ref<OrderData>& order) { OrderTerminated.Invoke(order); }
    void OnOrderCanceled(const platform::Ref<OrderData>& order) { OrderCanceled.Invoke(order); }
    void Subscribe(OrderTab& tab);
    void Unsubscribe(OrderTab& tab);

    std::vector<platform::Ref<OrderTab>> _tabs;
    std::vector<bool> _slotsVisible;
    std::vector<platform::Ref<OrderData>> _appearingOrders;
    platform::Ref<OrdersSlotHighlight> _slotHighlight;
    float _tabsAnchoredX = 0.f;
    float _lastSortDuration = 0.f;
    int32_t _pendingSorts = 0;
    bool _lockSorting = false;
    bool _allOrdersComplete = false;
    bool _subscribed = false;

    platform::Delegate<void()> _onStatusChanged = [this] { UpdateSortingAnimation(); };
    platform::Delegate<void(bool)> _onSortingLocked = [this](bool locked) { SetLockState(locked); };
    platform::Delegate<void(const platform::Ref<OrderData>&)> _onCompleted = [this](const platform::Ref<OrderData>& o) { OnOrderCompleted(o); };
    platform::Delegate<void(const platform::Ref<OrderData>&)> _onTerminated = [this](const platform::Ref<OrderData>& o) { OnOrderTerminated(o); };
    platform::Delegate<void(const platform::Ref<OrderData>&)> _onCanceled = [this](const platform::Ref<OrderData>& o) { OnOrderCanceled(o); };
};

}  // namespace game::orders
