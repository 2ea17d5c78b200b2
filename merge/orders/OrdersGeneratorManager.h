#pragma once
// Makes new orders for the orders assistant: generated merge orders (one or two items for the
// planner's next labour, priced in coins by the player level) and the timed order. Every operation
// is virtual so that a test can hand out orders of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "merge/orders/OrderData.h"
#include "merge/orders/Planner.h"
#include "platform/base/Ref.h"

namespace game::orders {
class TerminableOrderGenerator;
}  // namespace game::orders

namespace game {
class Contexts;
class MergeOrderGenerationData;
class PlayerLevelsConfigData;
}  // namespace game

namespace game::orders {

class OrderItemsGenerator;

// Chooses which entry of the order-generation table is in force: entry 1 for a paying player,
// entry 0 otherwise.
class GenerationCorrector {
public:
    explicit GenerationCorrector(Contexts* contexts = nullptr) : _contexts(contexts) {}
    void UpdateGenerationData();
    // Whether the player's session record shows a purchase and no non-payer mark; without a
    // record the player counts as not paying.
    bool IsPayer() const;

private:
    Contexts* _contexts = nullptr;
};

class OrdersGeneratorManager {
public:
    explicit OrdersGeneratorManager(Contexts* contexts = nullptr);
    virtual ~OrdersGeneratorManager();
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
    // The share of a two-item order's labour that its first item gets; one draw of the seeded
    // stream when the parcelling lists are usable.
    static float GetFirstItemLaborPart(const MergeOrderGenerationData& config);
    // The spawner names of the player's level; none (logged) without a row for the level.
    std::vector<std::string> GetAvailableSpawners(const PlayerLevelsConfigData& levelsConfig);
    // The item picker, made on first use over the player data's core data provider.
    OrderItemsGenerator& ItemsGenerator();
    // Replaces the item picker (the balance analyser and tests bring their own provider).
    void SetItemsGenerator(std::unique_ptr<OrderItemsGenerator> generator);
    GenerationCorrector& Corrector() { return _corrector; }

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
    // Made on first use: it reads its state from the stored preferences.
    platform::Ref<TerminableOrderGenerator> _terminableOrderGenerator;

private:
    int32_t PlayerLevel() const;

    std::unique_ptr<Planner> _ordersPlanner;
    GenerationCorrector _corrector;
    std::unique_ptr<OrderItemsGenerator> _itemsGenerator;
};

}  // namespace game::orders
