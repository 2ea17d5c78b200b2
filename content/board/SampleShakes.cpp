/*
 * Registers two shake templates, one for the field and one for the camera. Their builders have the
 * same shape and differ in the component they add and in the duration, strength and vibrato they
 * set.
 */
#include <string>

#include "content/board/SampleObstacles.h"
#include "match3/effects/ShakeEffect.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// A short jolt of the whole field, for big blasts.
Handle<GameObject> BuildShakeField() {
    auto root = GameObject::Create(std::string(ShakeFieldName));
    auto shake = root->AddComponent<ShakeFieldEffect>();
    shake->_shakeEffect.Duration = 0.4f;
    // The third component is zero, so the jolt stays in the plane of the board and adds no
    // movement in depth.
    shake->_shakeEffect.Strenght = {0.15f, 0.15f, 0.0f};
    shake->_shakeEffect.Vibrato = 20;
    return root;
}

// The booster panel shakes a little longer than the field it brings along.
Handle<GameObject> BuildShakeCamera() {
    auto root = GameObject::Create(std::string(ShakeCameraName));
    auto shake = root->AddComponent<ShakeCameraEffect>();
    // Compared with the field's shake this one is longer (0.5 against 0.4), weaker (0.1 against
    // 0.15 on each axis) and has a lower vibrato (15 against 20).
    shake->_shakeEffect.Duration = 0.5f;
    shake->_shakeEffect.Strenght = {0.1f, 0.1f, 0.0f};
    shake->_shakeEffect.Vibrato = 15;
    return root;
}

}  // namespace

void RegisterShakeTemplates() {
    // One name stands for both, because the two templates are registered together.
    if (platform::Content::Contains(ShakeFieldName)) return;
    platform::Content::RegisterTemplate(std::string(ShakeFieldName), &BuildShakeField);
    platform::Content::RegisterTemplate(std::string(ShakeCameraName), &BuildShakeCamera);
}

const std::vector<std::string>& ShakeTemplateNames() {
    static const std::vector<std::string> names = {std::string(ShakeFieldName), std::string(ShakeCameraName)};
    return names;
}

}  // namespace game::samples
