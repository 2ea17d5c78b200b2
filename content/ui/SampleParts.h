#pragma once
// The small pieces the sample screens are put together from: a child object with a rectangle
// transform under a parent, that rectangle, a text label, button, captioned switch or framed text
// input on such a child, and a window root named as its window, carrying the window class with
// that ID.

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

// The kit's switches start on; `isOn` sets the switch without notifying.
inline platform::Handle<platform::Toggle> ToggleIn(const platform::Handle<platform::GameObject>& parent, std::string name,
                                                   std::string caption, bool isOn = true) {
    auto object = Child(parent, std::move(name));
    auto toggle = object->AddComponent<platform::Toggle>();
    Label(object, "Label")->SetText(std::move(caption));
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

// A framed input with its text label.
inline platform::Handle<platform::InputField> InputIn(const platform::Handle<platform::GameObject>& parent,
                                                      std::string name) {
    auto object = Child(parent, std::move(name));
    object->AddComponent<platform::Image>();
    auto input = object->AddComponent<platform::InputField>();
    input->textComponent = Label(object, "Text");
    return input;
}

// An input filter letting only digits and a leading minus through.
inline char16_t IntegerCharacter(const std::string& text, int32_t index, char16_t c) {
    if (c >= u'0' && c <= u'9') return c;
    return c == u'-' && index == 0 && text.find('-') == std::string::npos ? c : char16_t(0);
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
