#pragma once
// The world context with its decoration-mode switch and the icon lookup of decoration states.

#include <cstdint>
#include <string>

#include "core/generated/WorldContextBase.h"

namespace game {

class WorldContext : public WorldContextBase {
public:
    WorldContext() = default;

    // Both act on the world context of Contexts::sharedInstance(), whichever one they are
    // called on; a second start, or a stop without a start, changes nothing.
    void StartDecorationMode();
    void ExitDecorationMode();

    // The icon of state `stateNumber` of the first customizable object whose ID is `id` (exact
    // case) on the shared root's world context; none when no object has that id.
    platform::Sprite* GetCustomizableSprite(const std::string& id, int32_t stateNumber);
};

}  // namespace game
