#pragma once
// The orders assistant's side that counts energy spent towards the timed order; the merge
// controller gives the energy rule the assistant's tracker.

#include <cstdint>

namespace game {

class ISpentEnergyTracker {
public:
    virtual ~ISpentEnergyTracker() = default;
    virtual void TrackSpendedEnergyForTerminableOrder(int32_t energy) = 0;
};

}  // namespace game
