#include "merge/orders/OrdersAssistant.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/base/StaticState.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game::orders {

namespace {
struct Shared {
    OrdersAssistant* instance = nullptr;
    platform::Event<OrderData*> onCompleteMergeOrder;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }
}  // namespace

OrdersAssistant* OrdersAssistant::SharedInstance() { return State().instance; }
platform::Event<OrderData*>& OrdersAssistant::OnCompleteMergeOrder() { return State().onCompleteMergeOrder; }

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

int32_t OrdersAssistant::GetEventReward(OrderType orderType) { return orderType == OrderType::MergeTerminable ? 2 : 1; }

// Placeholders: the assistant's behaviour is being built.
void OrdersAssistant::Awake() {
    AObject::Awake();
    if (!State().instance) State().instance = this;
}
void OrdersAssistant::OnEnable() {}
void OrdersAssistant::OnDisable() { _isLoaded = false; }
void OrdersAssistant::OnDestroy() {
    if (State().instance == this) State().instance = nullptr;
}
void OrdersAssistant::LoadOrders(OrdersSavedData savedData) {
    _currentData = std::move(savedData);
    _isLoaded = true;
}
void OrdersAssistant::TryAddOrder(platform::Ref<OrderData> data) { _cachedOrders.push_back(std::move(data)); }
void OrdersAssistant::UpdateTerminableOrder() {}
void OrdersAssistant::TrackSpendedEnergyForTerminableOrder(int32_t) {}
platform::Ref<OrderData> OrdersAssistant::ForceStartTerminableOrder() { return nullptr; }
void OrdersAssistant::ForceAddOrderForTutorial(const ItemData&) {}
void OrdersAssistant::UpdateOrderForTutorial(const platform::Ref<OrderData>&) {}
bool OrdersAssistant::ContainOrder(OrderType, platform::Ref<OrderData>& order) const {
    order = nullptr;
    return false;
}
bool OrdersAssistant::ContainMetaOrder(const std::string&, platform::Ref<QuestOrderData>& order) const {
    order = nullptr;
    return false;
}
const OrdersSavedData& OrdersAssistant::GetActualData() { return _currentData; }
int32_t OrdersAssistant::GetPredefinedOrderIndex() const { return _currentData.PredefinedOrderIndex; }
void OrdersAssistant::SetPredefinedOrderIndex(int32_t index) { _currentData.PredefinedOrderIndex = index; }
bool OrdersAssistant::IsOrderCompleted(int32_t) const { return false; }
void OrdersAssistant::CompleteMergeOrder(const platform::Ref<OrderData>&) {}
void OrdersAssistant::AddEventReward(int32_t) {}
bool OrdersAssistant::UpdatePredefinedOrders(const std::vector<OrderData>&) { return false; }
std::vector<ItemData> OrdersAssistant::GetAllActualItemsForOrders() const { return {}; }
void OrdersAssistant::ConsumeItem(ASlotContent*) {}
int32_t OrdersAssistant::CountMergeOrders() const { return 0; }
void OrdersAssistant::OrderCompletionHandler(const platform::Ref<OrderData>&) {}
void OrdersAssistant::OrderTerminated(const platform::Ref<OrderData>&) {}
void OrdersAssistant::OrderCanceled(const platform::Ref<OrderData>&) {}

}  // namespace game::orders
