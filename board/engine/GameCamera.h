#pragma once
// The board camera: its orthographic size follows the screen's aspect, from _minSize at
// _minAspectRatio (wide) to _maxSize at _maxAspectRatio (narrow).

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
}

namespace game {

class GameCamera : public platform::Behaviour {
public:
    // The engine camera on the same object, taken on wake when not set.
    platform::Handle<platform::Camera> Camera;
    bool _controlSize = true;
    float _minSize = 4.2f;
    float _maxSize = 5.4f;
    float _minAspectRatio = 16.0f / 9.0f;
    float _maxAspectRatio = 4.0f / 3.0f;
    float _actualAspect = 0.0f;

    void Awake() override;
    void Start() override;
    // A copy's camera is the one on the copy.
    void OnRemap(platform::ObjectRemap& remap) override;
    // Resizes once the camera's aspect has changed.
    void Update() override;
    void UpdateSize();
};

}  // namespace game
