#pragma once
// The scene's UI pointer input, with the query the touch input uses to fill a touch's target:
// the object under a pointer in its last ray cast. Pointer ids: a touch's finger id, -1 for the
// left mouse button. The pointer routing itself is the event system's.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class CustomInputModule : public platform::Behaviour {
public:
    CustomInputModule() = default;
    CustomInputModule(const CustomInputModule&) = default;

    // The scene object hit by the pointer's current ray cast; none for a pointer the current
    // event system has not seen, or without an event system.
    platform::Handle<platform::GameObject> GetPointerTarget(int32_t id) const;
};

}  // namespace game
