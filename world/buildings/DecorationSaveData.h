#pragma once
// A decoration's record: the building record plus which variants are unlocked.

#include <array>

#include "platform/json/Record.h"
#include "world/buildings/BuildingSaveData.h"

namespace game {

struct DecorationSaveData : BuildingSaveData {
    std::array<bool, 4> Slots{true, false, false, false};
    // The decoration window has brought the record to the slot model.
    bool Updated = false;
    PLAT_RECORD_DERIVED(DecorationSaveData, BuildingSaveData, F(Slots), F(Updated))
};

}  // namespace game
