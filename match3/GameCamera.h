#pragma once
// The board camera as the level rule sees it so far: the engine camera on the same object.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
}

namespace game {

class GameCamera : public platform::Behaviour {
public:
    platform::Handle<platform::Camera> Camera;
};

}  // namespace game
