/*
 * Holds one scene object's state, owns its components, and implements the typed searches over
 * objects, components and the transform tree. Searches test components with dynamic_cast in add
 * order, so T may be a base class or an interface, and they return handles rather than pointers.
 * AddComponent builds a component, records its clone function and frame hooks, then passes it to
 * AttachComponent. Templates of Component and Object are defined here too, because they need the
 * complete GameObject.
 */
#pragma once
// Scene objects: name, active flags, layer, tag, a transform and components in add order.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Exception.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

enum class TransformKind { Plain, Rect };

namespace detail {
// Copies through T's copy constructor, so the copy gets its own slot and instance id from Object.
// The cast is unchecked: `source` must really be a T, which holds when the function was stored by
// AddComponent<T>. The caller owns the result.
template <class T>
Component* CloneComponent(const Component& source) {
    return new T(static_cast<const T&>(source));
}
}  // namespace detail

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene (or of the scene being built).
    static Handle<GameObject> Create(std::string name = "New Game Object", TransformKind kind = TransformKind::Plain);
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void set_name(std::string value) override { name_ = std::move(value); }
    std::string ToString() const override;

    Transform* transform() const noexcept { return transform_; }
    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool value);
    int32_t layer() const noexcept { return layer_; }
    void set_layer(int32_t value) noexcept { layer_ = value; }
    const std::string& tag() const noexcept { return tag_; }
    void set_tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view t) const noexcept { return tag_ == t; }
    Scene scene() const noexcept;
    // A template's tree held by the content registry: never active, never found.
    bool isTemplate() const noexcept { return template_; }

    // Awake (and OnEnable) run at once when the object is active.
    template <class T, class... Args>
    Handle<T> AddComponent(Args&&... args);

    template <class T>
    Handle<T> GetComponent() const;
    // On a miss `component` is overwritten with an empty handle, not left as it was.
    template <class T>
    bool TryGetComponent(Handle<T>& component) const {
        component = GetComponent<T>();
        return static_cast<bool>(component);
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const;
    // Self, then descendants depth-first in child order; inactive objects only when asked.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Self, then parents up to the root.
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<Handle<T>> GetComponentsInParent(bool includeInactive = false) const;
    int ComponentCount() const noexcept { return static_cast<int>(components_.size()); }
    // `at` throws std::out_of_range for a bad index; a negative one converts to a huge size_t and
    // throws as well.
    Component* ComponentAt(int index) const { return components_.at(static_cast<size_t>(index)).get(); }

    // An active object by name or "a/b" path, in creation order; null when none.
    static Handle<GameObject> Find(std::string_view name);
    // Any object of any loaded scene, inactive ones too.
    static Handle<GameObject> FindHard(std::string_view name);
    static Handle<GameObject> FindWithTag(std::string_view tag);

    // Calls the method registered under the name (Messages.h) on every behaviour of this
    // object (of this object and its descendants for Broadcast), in component order.
    void SendMessage(std::string_view methodName, const std::any& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view methodName, const std::any& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Raised when the object is destroyed, after its behaviours' OnDestroy.
    Event<>& Destroyed() noexcept { return destroyed_; }
    // Raised when the object stops being active in the hierarchy (also on destruction).
    Event<>& Deactivated() noexcept { return deactivated_; }

    GameObject(const GameObject&) = delete;

private:
    friend class SceneWorld;
    friend class Object;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c, detail::CloneFn clone);

    template <class T>
    void CollectInChildren(std::vector<Handle<T>>& out, bool includeInactive, bool firstOnly) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so a new object reads as inactive in the
    // hierarchy until this is set.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    bool pendingBuild_ = false;
    int32_t listIndex_ = -1;
    int32_t sceneHandle_ = 0;
    // Does not own the transform and is null until set. The child searches use it unchecked.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Event<> destroyed_;
    Event<> deactivated_;
};

// ---- templates ----

template <class T, class... Args>
Handle<T> GameObject::AddComponent(Args&&... args) {
    // Both checks turn misuse into compile errors; the second also covers types derived from
    // Transform, so no further transform can be added this way.
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "an object's transform is made with the object");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    detail::CloneFn clone = nullptr;
    // A type that cannot be copied keeps a null clone function.
    if constexpr (std::is_copy_constructible_v<T>) clone = &detail::CloneComponent<T>;
    // The hooks must be in place before AttachComponent, which may run Awake and OnEnable at once.
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(raw)->frameHooks_ = detail::FrameHooksOf<T>();
    AttachComponent(std::move(c), clone);
    return Handle<T>(raw);
}

template <class T>
Handle<T> GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) return Handle<T>(t);
    return {};
}

template <class T>
std::vector<Handle<T>> GameObject::GetComponents() const {
    std::vector<Handle<T>> out;
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(Handle<T>(t));
    return out;
}

// Parent-first walk shared by both child searches. With firstOnly, `out` must be empty on entry:
// any element in it is taken as a hit and ends the walk.
template <class T>
void GameObject::CollectInChildren(std::vector<Handle<T>>& out, bool includeInactive, bool firstOnly) const {
    // Prunes the whole subtree, since nothing below an inactive object is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(Handle<T>(t));
            if (firstOnly) return;
        }
    for (Transform* child : transform_->children_) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        // Passes a hit up through the levels of the recursion; without it the remaining siblings
        // would still be searched.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
Handle<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Handle<T>> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? Handle<T>() : out.front();
}

template <class T>
std::vector<Handle<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Handle<T>> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
Handle<T> GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Skips but keeps climbing, as a switched-off child can have an active parent. With the
        // root active and the child inactive, a search from the child still finds the root's
        // component.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (Handle<T> h = go->GetComponent<T>()) return h;
    }
    return {};
}

// Results come nearest object first, and in add order within each object.
template <class T>
std::vector<Handle<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<Handle<T>> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (const Handle<T>& h : go->GetComponents<T>()) out.push_back(h);
    }
    return out;
}

// Forwards to the owner without a null test, so these calls are valid only after AttachComponent
// has set owner_, not in a component's constructor.
template <class T>
Handle<T> Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const { return owner_->GetComponentInChildren<T>(includeInactive); }
template <class T>
Handle<T> Component::GetComponentInParent(bool includeInactive) const { return owner_->GetComponentInParent<T>(includeInactive); }
template <class T>
std::vector<Handle<T>> Component::GetComponents() const { return owner_->GetComponents<T>(); }

namespace detail {
// Every live scene object (not templates) in creation order.
const std::vector<GameObject*>& AllObjects();
}  // namespace detail

// A dead or unset handle resolves to null, for which InstantiateObject throws ArgumentError. The
// cast back to T is unchecked and relies on the copy being of the original's type.
template <class T>
Handle<T> Object::Instantiate(const Handle<T>& original) {
    Object* copy = InstantiateObject(original.Get(), nullptr, false, false);
    return Handle<T>(static_cast<T*>(copy));
}

// Passes hasParent as true even when `parent` is null, so a null parent stays distinct from the
// overload that names none.
template <class T>
Handle<T> Object::Instantiate(const Handle<T>& original, Transform* parent, bool worldPositionStays) {
    Object* copy = InstantiateObject(original.Get(), parent, true, worldPositionStays);
    return Handle<T>(static_cast<T*>(copy));
}

// Walks objects in creation order and returns the first match. Only the object's active state
// counts; a disabled behaviour is still found.
template <class T>
Handle<T> Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : detail::AllObjects()) {
        if (!go || go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
        // GameObject is no Component, so GetComponent could not find it; the object itself is the
        // match.
        if constexpr (std::is_same_v<T, GameObject>) {
            return Handle<T>(go);
        } else {
            if (Handle<T> h = go->GetComponent<T>()) return h;
        }
    }
    return {};
}

// Grouped by object in creation order, then by add order; an object with two matching components
// contributes two handles.
template <class T>
std::vector<Handle<T>> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<Handle<T>> out;
    for (GameObject* go : detail::AllObjects()) {
        if (!go || go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
        if constexpr (std::is_same_v<T, GameObject>) {
            out.push_back(Handle<T>(go));
        } else {
            for (const Handle<T>& h : go->GetComponents<T>()) out.push_back(h);
        }
    }
    return out;
}

}  // namespace platform
