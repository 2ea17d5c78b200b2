#pragma once
// The one way the sample locations put a named scene object under another.

#include <string>

#include "platform/math/Vectors.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {

// A child of `parent` at the local position, active or not.
inline platform::Handle<platform::GameObject> WorldPart(const std::string& name, platform::GameObject& parent,
                                                        bool active = true, platform::Vector3 at = {}) {
    platform::Handle<platform::GameObject> part = platform::GameObject::Create(name);
    part->transform()->SetParent(parent.transform(), false);
    part->transform()->set_localPosition(at);
    part->SetActive(active);
    return part;
}

}  // namespace game::samples
