#pragma once
// Lends this object's camera to the windows canvas while the object is enabled, and gives the
// canvas back the camera it had. Of two overlapping lenders, the one disabled last leaves the
// canvas with the camera it found.

#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

namespace game {

class UpdateWindowsCamera : public platform::Behaviour {
public:
    platform::Handle<platform::Camera> camera;
    platform::Handle<platform::Camera> lastCamera;

    // Editor reset: the own camera when unset.
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
