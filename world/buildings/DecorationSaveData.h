#pragma once
// A decoration's record: the building record plus which variants are unlocked.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/json/Record.h"
#include "world/buildings/BuildingSaveData.h"

namespace game {

struct DecorationSaveData : BuildingSaveData {
    std::array<bool, 4> Slots{true, false, false, false};
    // The decoration window has brought the record to the slot model.
    bool Updated = false;
    PLAT_RECORD_DERIVED(DecorationSaveData, BuildingSaveData, F(Slots), F(Updated))

    // What a decoration answers from its record: the slots; and how many variants are open to it
    // at `currentState`: none before its step is built, then 1 or 2 until the window brought the
    // record to the slot model, the unlocked slots after.
    std::vector<bool> CustomizableStates() const { return std::vector<bool>(Slots.begin(), Slots.end()); }
    int32_t UnlockedStates(BuildingState currentState) const {
        if (State == BuildingState::Destroyed) return 0;
        if (!Updated) return static_cast<int32_t>(currentState) < 1 ? 1 : 2;
        return static_cast<int32_t>(std::count(Slots.begin(), Slots.end(), true));
    }
};

}  // namespace game
