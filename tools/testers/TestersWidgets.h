/*
 * Creates named objects under a parent and puts components on them. Child and MakeButton both go
 * through ChildObject, so whatever is built here hangs under the given parent in the scene tree.
 */
#pragma once
// The small widget builders the testers' scene placement makes its panels from.

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::testers {

inline platform::Handle<platform::GameObject> ChildObject(const platform::Handle<platform::GameObject>& parent,
                                                         const std::string& name) {
    platform::Handle<platform::GameObject> object = platform::GameObject::Create(name);
    // The parent must be there: its handle is used without a check.
    object->transform()->SetParent(parent->transform());
    return object;
}

template <class T>
platform::Handle<T> Child(const platform::Handle<platform::GameObject>& parent, const std::string& name) {
    return ChildObject(parent, name)->AddComponent<T>();
}

// A button with its image and label.
inline platform::Handle<platform::Button> MakeButton(const platform::Handle<platform::GameObject>& parent,
                                                     const std::string& name) {
    platform::Handle<platform::GameObject> object = ChildObject(parent, name);
    object->AddComponent<platform::Image>();
    // The label sits on a child of its own, apart from the image and the button, which share the
    // named object.
    Child<platform::TextLabel>(object, "Label");
    return object->AddComponent<platform::Button>();
}

}  // namespace game::testers
