#pragma once
// The orders of the merge board: loads the saved orders when the board is ready, keeps the board
// filled (scripted predefined orders first, generated ones after them), takes orders from other
// systems, pays and consumes the items of completed orders, keeps the timed order going and hands
// its state to the merge save.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "merge/orders/ISpentEnergyTracker.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersIcons.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class ASlotContent;
class MergeOrderGenerationData;
class RewardsSpawner;
class SessionInfo;
}  // namespace game

namespace game::orders {

class AdditionalReward;
class IOrdersConditionChecker;
class IOrdersPanel;
class OrdersGeneratorManager;
enum class OrderAction : int32_t;

class OrdersAssistant : public AObject {
public:
    // Player-data integer counting completed board orders.
    static constexpr std::string_view OrdersCompletedKey = "OrdersCompleted";
    // The limit when the player-level table or the player's row is missing.
    static constexpr int32_t DefaultMaxOrdersCount = 4;

    // The live assistant; none while no merge scene is loaded.
    static OrdersAssistant* SharedInstance();
    // Raised after a board order is completed.
    static platform::Event<OrderData*>& OnCompleteMergeOrder();
    // How many merge orders the board may hold at the player's current level.
    static int32_t GetMaxOrdersCount();
    // Event cups an order pays while a timed event runs: 2 for a timed order, else 1.
    static int32_t GetEventReward(OrderType orderType);

    // Designer data: the scripted orders, in order (replaced by the balance updater).
    std::vector<OrderData> _predefinedOrders;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The board is ready: takes the saved orders (nothing without the order-generation table).
    void LoadOrders(OrdersSavedData savedData);
    // The saved orders have been loaded in this activation; before that the merge save keeps its
    // own orders part.
    bool IsLoaded() const { return _isLoaded; }
    bool IsFirstLoadingCompleted() const { return _isFirstLoadingCompleted; }
    // Adds the order once loaded; until then keeps it for the next load.
    void TryAddOrder(platform::Ref<OrderData> data);
    void UpdateTerminableOrder();
    void TrackSpendedEnergyForTerminableOrder(int32_t count);
    // A started timed order, or none.
    platform::Ref<OrderData> ForceStartTerminableOrder();
    void ForceAddOrderForTutorial(const ItemData& item);
    void UpdateOrderForTutorial(const platform::Ref<OrderData>& order);
    bool ContainOrder(OrderType type, platform::Ref<OrderData>& order) const;
    bool ContainMetaOrder(const std::string& questName, platform::Ref<QuestOrderData>& order) const;
    // The orders part of the merge save, refreshed from the board's orders. Needs a load.
    const OrdersSavedData& GetActualData();
    int32_t GetPredefinedOrderIndex() const;
    void SetPredefinedOrderIndex(int32_t index);
    // `id` counts from 1.
    bool IsOrderCompleted(int32_t id) const;
    void CompleteMergeOrder(const platform::Ref<OrderData>& order);
    void AddEventReward(int32_t value);
    // Whether anything changed.
    bool UpdatePredefinedOrders(const std::vector<OrderData>& predefineData);
    // Every item asked by a current order, each equal item once, in first-appearance order.
    std::vector<ItemData> GetAllActualItemsForOrders() const;
    void ToggleGeneration(bool isOn) { _generationEnabled = isOn; }
    void ToggleTerminableOrders(bool isOn) { _terminableOrdersEnabled = isOn; }
    bool IsGenerationEnabled() const { return _generationEnabled; }
    bool IsTerminableOrdersEnabled() const { return _terminableOrdersEnabled; }
    void ConsumeItem(ASlotContent* item);
    // Board orders (kind exactly Merge): timed, tutorial and meta orders do not count.
    int32_t CountMergeOrders() const;
    // The orders on the board, in the order they were added.
    const std::vector<platform::Ref<OrderData>>& Orders() const { return _data; }
    // Orders offered before the load, waiting for it.
    const std::vector<platform::Ref<OrderData>>& CachedOrders() const { return _cachedOrders; }
    OrdersIcons& Icons() { return _icons; }
    // The current timed order, or none.
    const platform::Ref<OrderData>& TerminableOrder() const { return _terminableOrder; }

    // Class-wide: how the assistant reaches the scene's orders panel (a scene component, set by
    // the scene's UI controller before the assistant becomes active, when it subscribes to the
    // panel's events); none, or an answer of none, means there is no panel.
    static platform::Delegate<IOrdersPanel*()>& PanelLocator();
    // The generator, made on first need unless one was given.
    OrdersGeneratorManager* OrdersManager();
    void SetOrdersManager(platform::Ref<OrdersGeneratorManager> manager) { _ordersManager = std::move(manager); }
    // The board's rewards spawner, or none.
    RewardsSpawner* GetRewardsSpawner();

    void OnLevelPipelineStart(SessionInfo* session);

    // The orders panel's three events.
    void OrderCompletionHandler(const platform::Ref<OrderData>& order);
    void OrderTerminated(const platform::Ref<OrderData>& order);
    void OrderCanceled(const platform::Ref<OrderData>& order);

private:
    IOrdersPanel* Panel();
    void SubscribePanel(IOrdersPanel* panel);
    void UnsubscribePanel(IOrdersPanel* panel);
    void AddOrder(const platform::Ref<OrderData>& data);
    void RemoveOrder(const platform::Ref<OrderData>& data);
    void GenerateNewOrders(bool initial);
    void TryAddPredefinedOrder(bool initial, int32_t index);
    void GenerateOrders(int32_t count, bool initial);
    void TakeReward(const ItemData& reward, const OrderData& order);
    void GiveEventReward(const OrderData& order);
    void UpdateSubs(int32_t count);
    bool TryStartTerminableOrder(bool isForced);
    void OnCompleteTerminable();
    void DiscoverLocked(const OrderData& order);
    void SendOrderActionAnalytic(OrderAction orderAction, const OrderData& orderData);
    void RaiseDataChanged();
    // A rewards spawner on the first empty active slot of the live board; none when the board
    // has no empty slot.
    RewardsSpawner* PlaceRewardsSpawner();
    int64_t DelayedAppearTime() const;

    OrdersIcons _icons;
    OrdersSavedData _currentData;
    std::vector<platform::Ref<OrderData>> _data;
    std::vector<platform::Ref<OrderData>> _cachedOrders;
    platform::Ref<OrderData> _terminableOrder;
    bool _isLoaded = false;
    bool _isFirstLoadingCompleted = false;
    bool _generationEnabled = true;
    bool _terminableOrdersEnabled = false;
    bool _isDuplicate = false;
    platform::Handle<IOrdersConditionChecker> _conditionsChecker;
    // The panel whose events this assistant listens to.
    platform::Handle<IOrdersPanel> _subscribedPanel;
    platform::Handle<RewardsSpawner> _rewardsSpawner;
    platform::Ref<OrdersGeneratorManager> _ordersManager;
    platform::Ref<AdditionalReward> _additionalReward;
    platform::Ref<MergeOrderGenerationData> _ordersGenConfig;
};

// Hands the energy the player spends to the live assistant, for the timed order; nothing while
// there is none.
class OrdersEnergyTracker : public ISpentEnergyTracker {
public:
    void TrackSpendedEnergyForTerminableOrder(int32_t energy) override {
        if (OrdersAssistant* assistant = OrdersAssistant::SharedInstance())
            assistant->TrackSpendedEnergyForTerminableOrder(energy);
    }
};

}  // namespace game::orders
