#pragma once
// Makes new orders for the orders assistant: generated merge orders and the timed order. A least
// form: it generates nothing (no orders, no timed order, never in cooldown) and keeps the planner's
// saved state; generation and timed orders come later and fill these operations. Every operation
// is virtual so that a test can hand out orders of its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "merge/orders/OrderData.h"
#include "merge/orders/Planner.h"
#include "platform/base/Ref.h"

namespace game::orders {
class TerminableOrderGenerator;
}  // namespace game::orders

namespace game {
class Contexts;
class PlayerLevelsConfigData;
}  // namespace game

namespace game::orders {

class OrdersGeneratorManager {
public:
    explicit OrdersGeneratorManager(Contexts* contexts = nullptr) : _contexts(contexts) {}
    virtual ~OrdersGeneratorManager() = default;
    OrdersGeneratorManager(const OrdersGeneratorManager&) = delete;
    OrdersGeneratorManager& operator=(const OrdersGeneratorManager&) = delete;

    // Replaces the planner with one restored from the saved orders.
    void CreatePlanner(const OrdersSavedData& savedData) {
        _ordersPlanner = std::make_unique<Planner>(savedData.PlannerSaveData);
    }
    // The planner, made fresh when there is none.
    Planner& CurrentPlanner() {
        if (!_ordersPlanner) _ordersPlanner = std::make_unique<Planner>();
        return *_ordersPlanner;
    }

    // Refreshes the item picker from the history and the player-level table.
    virtual void UpdateData(const GenerationHistory& history, const PlayerLevelsConfigData& levelsConfig);
    // `count` new merge orders.
    virtual std::vector<OrderData> Generate(int32_t count, GenerationHistory& history, int32_t& unmetLaborCondition,
                                            bool& isNewLaborChain);
    // The coin reward of the items.
    virtual ItemData CalculateCoins(const std::vector<ItemData>& items, float& realLabourness);

    // A new waiting timed order (its AppearTime the largest value), or none.
    virtual platform::Ref<OrderData> TryGetTerminableOrder();
    // Starts a waiting timed order: gives it its item, countdown and reward.
    virtual bool TryStartTerminableOrder(OrderData& order, bool isForced);
    // The timed order was completed: its cooldown now runs from now.
    virtual void OnCompleteTerminable();
    // Adds the energy spent towards the next timed order; returns the new total.
    virtual int32_t TrackSpendedEnergy(int32_t count);
    virtual bool TerminatedInCooldown();
    // The last timed order made was a repeat.
    virtual bool TerminatedLastRepeat();

protected:
    Contexts* _contexts = nullptr;
    int32_t _energySpended = 0;
    // Made on first use: it reads its state from the stored preferences.
    platform::Ref<TerminableOrderGenerator> _terminableOrderGenerator;

private:
    std::unique_ptr<Planner> _ordersPlanner;
};

}  // namespace game::orders
