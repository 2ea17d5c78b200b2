#pragma once
// The scene's UI pointer input, with the query the touch input uses to fill a touch's target:
// the object under a pointer in its last ray cast. Pointer ids: a touch's finger id, -1 for the
// left mouse button. The pointer routing itself is the event system's.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class PointerEventData;
}

namespace game {

class CustomInputModule : public platform::Behaviour {
public:
    CustomInputModule() = default;
    CustomInputModule(const CustomInputModule&) = default;

    // The scene object hit by the pointer's current ray cast; none for a pointer the current
    // event system has not seen, or without an event system.
    platform::Handle<platform::GameObject> GetPointerTarget(int32_t id) const;
    // The last pointer event recorded for the pointer, or null, on the same terms. Valid until
    // the next frame's pointer routing.
    const platform::PointerEventData* GetEventData(int32_t id) const;
};

}  // namespace game
