/*
 * Interpolates the camera's orthographic size from its aspect, at start and again whenever the
 * aspect changes. Wake supplies the camera when none was set, and without one the updates do
 * nothing.
 */
#include "board/engine/GameCamera.h"

#include "platform/scene/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace game {

void GameCamera::Awake() {
    if (!Camera) Camera = GetComponent<platform::Camera>();
}

void GameCamera::Start() { UpdateSize(); }

void GameCamera::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(Camera);
}

void GameCamera::Update() {
    if (Camera && Camera->aspect() != _actualAspect) UpdateSize();
}

void GameCamera::UpdateSize() {
    if (!Camera) return;
    // Stored even when size control is off, so Update does not call back every frame.
    _actualAspect = Camera->aspect();
    if (!_controlSize) return;
    // Equal bounds would divide by zero: such a camera keeps its smallest size.
    const float t = _minAspectRatio == _maxAspectRatio
                        ? 0.0f
                        : platform::Mathf::Clamp01((_actualAspect - _minAspectRatio) /
                                                   (_maxAspectRatio - _minAspectRatio));
    // With the default bounds, an aspect of 1.5 gives t = 0.625 and a size of about 4.95.
    Camera->orthographicSize = _minSize + t * (_maxSize - _minSize);
}

}  // namespace game
