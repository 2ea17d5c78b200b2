#pragma once
// Plans how much labour each generated order asks for: a chain that starts easy, grows through
// four quarters and ends with one hard order. The chain and the position in it are saved with
// the orders, so a reload goes on with the same chain; a used-up chain is planned afresh for
// the player's level at that moment. Draws come from the engine's plain random source, not
// from the board's seeded stream.

#include <cstdint>
#include <optional>
#include <vector>

#include "merge/orders/OrderData.h"
#include "merge/orders/PlannerConfigData.h"

namespace game::orders {

class Planner {
public:
    // An empty chain at index 0, with the MergePlanner table of the remote tables (the defaults,
    // logged, without one).
    Planner();
    // As above, then the saved chain (empty when it has none) and index when there is a save.
    explicit Planner(const std::optional<PlannerSaveData>& saveData);

    // The next planned value and its class; plans a new chain (isNewLaborChain) when there is
    // none.
    float GetOrderDifficult(TOrderDifficult& difficult, bool& isNewLaborChain);

    PlannerSaveData GetSaveData() const;
    void ResetState();

    void RecalculateValues();
    void GenerateOrdersList();

    const PlannerConfigData& Config() const { return _config; }
    const std::vector<OrderDifficult>& OrdersList() const { return _ordersList; }
    int32_t CurrentIndex() const { return _currentIndex; }
    int32_t MinDifficultCoef() const { return _minDifficultCoef; }
    int32_t MaxDifficultCoef() const { return _maxDifficultCoef; }
    float FirstOrderDifficult() const { return _firstOrderDifficult; }
    float LastOrderDifficult() const { return _lastOrderDifficult; }
    float IncreaseCoef() const { return _increaseCoef; }
    int32_t OrdersCount() const { return _ordersCount; }

    // The shortest chain planned: its last entry is worth the one before it.
    static constexpr int32_t MinOrdersCount = 2;

private:
    PlannerConfigData _config;
    std::vector<OrderDifficult> _ordersList;
    int32_t _currentIndex = 0;
    int32_t _minDifficultCoef = 0;
    int32_t _maxDifficultCoef = 0;
    float _firstOrderDifficult = 0.f;
    float _lastOrderDifficult = 0.f;
    float _increaseCoef = 0.f;
    int32_t _ordersCount = 0;
};

}  // namespace game::orders
