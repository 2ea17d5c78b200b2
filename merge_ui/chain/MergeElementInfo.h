#pragma once
// One entry of a merge chain as the information screens name it: a content (or its template),
// its chain name without grade and its 1-based grade.

#include <cstdint>
#include <string>

#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"

namespace game {

struct MergeElementInfo {
    // May be none.
    platform::Handle<AObject> Item;
    std::string Name;
    int32_t Layer = 0;
};

}  // namespace game
