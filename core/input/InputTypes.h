#pragma once
// What the input context's components hold: the camera tuning record with its defaults, and the
// engine objects and the location root it only points to.

#include "platform/json/Record.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

namespace Meta::World {
class Land;  // the loaded location's root behaviour
}

namespace Data::Input {

// The camera tuning a location scene carries; a scene that sets none gets these defaults.
struct InputParameters {
    float ScrollSpeed = 1.0f;
    float ScrollDeacceleration = 0.1f;
    float ScrollTime = 0.5f;
    float orthoZoomSpeed = 0.5f;
    float minOrtho = 3.0f;
    float maxOrtho = 6.0f;
    float zoomThreshold = 0.05f;
    float cameraInertiaRate = 3.0f;
    float bounceTimeClamping = 0.5f;
    float bounceBorderOffset = 1.0f;
    float hardBounceDistance = 1.0f;
    float bounceTimeZoom = 0.5f;
    float bounceDeltaZoom = 0.1f;
    float TEST_COEFF = 1.0f;

    PLAT_RECORD(InputParameters, F(ScrollSpeed), F(ScrollDeacceleration), F(ScrollTime), F(orthoZoomSpeed),
                F(minOrtho), F(maxOrtho), F(zoomThreshold), F(cameraInertiaRate), F(bounceTimeClamping),
                F(bounceBorderOffset), F(hardBounceDistance), F(bounceTimeZoom), F(bounceDeltaZoom), F(TEST_COEFF))
};

}  // namespace Data::Input

using Data::Input::InputParameters;

}  // namespace game
