#pragma once
// Floats its object from where it was when played along two curves over 0..1: x by XCurve times
// WidthDistance, y by YCurve times UpDistance; z stays.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace game {

class BubbleFly : public platform::Behaviour {
public:
    // Seconds.
    float FlyTime = 10.0f;
    platform::AnimationCurve XCurve;
    platform::AnimationCurve YCurve;
    float UpDistance = 5.0f;
    float WidthDistance = 10.0f;
    bool PlayOnAwake = true;
    // Off: the object stays at the end of its curves.
    bool KillOnFinish = true;
    bool _isPlaying = false;
    float _currentTime = 0.0f;
    platform::Vector3 _startPosition;

    // From the current world position, anew.
    void Play();
    void Start() override;
    void Update() override;
};

}  // namespace game
