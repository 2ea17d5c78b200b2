#pragma once
// The item reference that the info panel, the notebook and the shop hand to the item windows:
// the board content when there is one, and the name and grade to describe.

#include <cstdint>
#include <string>

#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;

struct MergeElementInfo {
    platform::Handle<AMergeContent> Item;
    std::string Name;
    int32_t Layer = 0;
};

}  // namespace game
