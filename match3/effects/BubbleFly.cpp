/*
 * Each Update adds the frame time to a clock that Play resets, and places the object at its
 * recorded start plus the curve offsets, until the clock passes FlyTime.
 */
#include "match3/effects/BubbleFly.h"

#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace game {

void BubbleFly::Start() {
    if (PlayOnAwake) Play();
}

void BubbleFly::Play() {
    _isPlaying = true;
    _currentTime = 0.0f;
    _startPosition = transform()->position();
}

void BubbleFly::Update() {
    if (!_isPlaying) return;
    _currentTime += platform::Time::deltaTime();
    // A fly time that is not above zero ends at once, at the curves' ends.
    const float t = FlyTime > 0.0f ? platform::Mathf::Clamp01(_currentTime / FlyTime) : 1.0f;
    // Only z is read back each frame, so other code may move the object in depth while its x and y
    // changes are overwritten.
    const platform::Vector3 current = transform()->position();
    transform()->set_position({_startPosition.x + XCurve.Evaluate(t) * WidthDistance,
                               _startPosition.y + YCurve.Evaluate(t) * UpDistance, current.z});
    if (_currentTime > FlyTime) {
        _isPlaying = false;
        if (KillOnFinish) platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
    }
}

}  // namespace game
