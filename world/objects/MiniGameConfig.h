#pragma once
// What a repeatable mini-game shows over its object in the world, a designer asset. Richer
// mini-games derive their own configuration from it.

#include <string>

#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}

namespace game {

class MiniGameConfig {
public:
    virtual ~MiniGameConfig() = default;

    // The world ID of the interactive object whose mini-game this is.
    std::string ID;
    // The picture of the mini-game's world icon.
    platform::Ref<platform::Sprite> Icon;
};

}  // namespace game
