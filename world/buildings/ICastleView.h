#pragma once
// How the camera's castle system and decoration mode reach the location's castle view through
// the world context's unique Castle component. The members keep the view's declared order.

#include "platform/math/Vectors.h"

namespace game {

class ICastleView {
public:
    virtual ~ICastleView() = default;
    // The world point at the centre of the viewport, on every change.
    virtual void OnCameraPositionChange(platform::Vector3 cameraPosition) = 0;
    // Decoration mode holds the facade faded out until it is left.
    virtual void DecorationOn() = 0;
    virtual void DecorationOff() = 0;
};

}  // namespace game
