#pragma once
// The saved on/off states of a list of scene objects, by index.

#include <vector>

#include "platform/json/Record.h"

namespace game {

struct ObjectsStatesData {
    std::vector<bool> active;
    PLAT_RECORD(ObjectsStatesData, F(active))
};

}  // namespace game
