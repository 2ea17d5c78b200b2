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

    PlannerSaveData GetSaveData() const { return _state; }
    void ResetState() { _state = {}; }

private:
    PlannerSaveData _state;
};

}  // namespace game::orders
