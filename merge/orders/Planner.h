#pragma once
// The difficulty planner of generated orders. A least form: it only keeps the saved chain and
// position so that they pass through a load and a save unchanged, until planning comes.

#include <optional>

#include "merge/orders/OrderData.h"

namespace game::orders {

class Planner {
public:
    // An empty chain at index 0.
    Planner() = default;
    // Takes the saved chain and index when there is a save.
    explicit Planner(const std::optional<PlannerSaveData>& saveData) {
        if (saveData) _state = *saveData;
    }

    // The next planned labour and its class. A least form: it walks the saved chain; with none it
    // starts a flat chain of one order of labour 10.
    float GetOrderDifficult(TOrderDifficult& difficult, bool& isNewLaborChain) {
        isNewLaborChain = false;
        difficult = TOrderDifficult::Low;
        if (_state.CurrentDifficultList.empty()) {
            isNewLaborChain = true;
            return 10.f;
        }
        const size_t index = static_cast<size_t>(_state.CurrentOrderIndex) < _state.CurrentDifficultList.size()
                                 ? static_cast<size_t>(_state.CurrentOrderIndex)
                                 : 0;
        const OrderDifficult entry = _state.CurrentDifficultList[index];
        difficult = entry.orderDifficultType;
        if (index + 1 >= _state.CurrentDifficultList.size()) ResetState();
        else _state.CurrentOrderIndex = static_cast<int32_t>(index + 1);
        return entry.difficultValue;
    }

    PlannerSaveData GetSaveData() const { return _state; }
    void ResetState() { _state = {}; }

private:
    PlannerSaveData _state;
};

}  // namespace game::orders
