#pragma once
// A platform of the moving field as the slots see it: the slots it carries.

#include <vector>

#include "board/Fwd.h"
#include "board/contents/ALiveContent.h"
#include "platform/scene/Handle.h"

namespace game {

class MovingPlatform : public ALiveContent {
public:
    // The slots the platform carries.
    std::vector<platform::Handle<Slot>> Slots;
};

}  // namespace game
