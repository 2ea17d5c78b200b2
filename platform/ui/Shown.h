#pragma once
// Shows or hides a part a designer may leave unset: its object is activated or deactivated, and
// an unset part is skipped.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace platform {

inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetShown(const Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

template <class T>
void SetShown(const Handle<T>& part, bool shown) {
    SetShown(part.Get(), shown);
}

}  // namespace platform
