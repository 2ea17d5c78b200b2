#include "merge/orders/OrdersGeneratorManager.h"

namespace game::orders {

void OrdersGeneratorManager::UpdateData(const GenerationHistory& history, const PlayerLevelsConfigData& levelsConfig) {
    (void)history;
    (void)levelsConfig;
}

std::vector<OrderData> OrdersGeneratorManager::Generate(int32_t count, GenerationHistory& history,
                                                        int32_t& unmetLaborCondition, bool& isNewLaborChain) {
    (void)count;
    (void)history;
    unmetLaborCondition = 0;
    isNewLaborChain = false;
    return {};
}

ItemData OrdersGeneratorManager::CalculateCoins(const std::vector<ItemData>& items, float& realLabourness) {
    (void)items;
    realLabourness = 0.f;
    return OrdersHelper::CoinsToItemData(0);
}

platform::Ref<OrderData> OrdersGeneratorManager::TryGetTerminableOrder() { return nullptr; }

bool OrdersGeneratorManager::TryStartTerminableOrder(OrderData& order, bool isForced) {
    (void)order;
    (void)isForced;
    return false;
}

int32_t OrdersGeneratorManager::TrackSpendedEnergy(int32_t count) {
    _energySpended += count;
    return _energySpended;
}

}  // namespace game::orders
