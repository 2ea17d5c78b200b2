#pragma once
// The small pieces the sample screens are put together from: a child object with a rectangle
// transform under a parent, that rectangle, a text label or button on such a child, and a window
// root named as its window, carrying the window class with that ID.

#include <string>
#include <string_view>
#include <utility>

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples::parts {

inline platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent,
                                                    std::string name) {
    auto object = platform::GameObject::Create(std::move(name), platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

// The object's rectangle transform; the object must have been made with one.
inline platform::Handle<platform::RectTransform> RectOf(const platform::Handle<platform::GameObject>& object) {
    return platform::Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(object->transform()));
}

// A material known by its name only, as the sample's texts and sprites use.
inline platform::Ref<platform::Material> NamedMaterial(std::string name) {
    auto material = platform::MakeRef<platform::Material>();
    material->name = std::move(name);
    return material;
}

inline platform::Handle<platform::TextLabel> Label(const platform::Handle<platform::GameObject>& parent,
                                                   std::string name) {
    return Child(parent, std::move(name))->AddComponent<platform::TextLabel>();
}

inline platform::Handle<platform::Button> ButtonIn(const platform::Handle<platform::GameObject>& parent,
                                                   std::string name) {
    return Child(parent, std::move(name))->AddComponent<platform::Button>();
}

template <class T>
platform::Handle<T> TypedWindow(std::string_view name, bool closableByBack) {
    auto root = platform::GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto window = root->AddComponent<T>();
    window->ID = std::string(name);
    window->_closableByBack = closableByBack;
    return window;
}

}  // namespace game::samples::parts
