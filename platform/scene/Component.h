#pragma once
// Components and behaviours. A Behaviour gets the engine's hooks in the engine's order:
// activation → Awake then OnEnable (per behaviour; inactive objects wait for their first
// activation); Start before its first fixed or frame update; Update, FixedUpdate, LateUpdate
// while enabled and active; deactivation → OnDisable and its routines stop; `enabled = false` →
// OnDisable, routines keep running; destruction → OnDisable (when enabled), OnDestroy (when
// Awake ran). Every hook's exception is caught and logged; the frame goes on.

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Object.h"

namespace platform {

class Collider2D;
class Collision2D;
class GameObject;
class Transform;
class ObjectRemap;
class Component;
class Behaviour;

namespace detail {
using CloneFn = Component* (*)(const Component&);
}

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    GameObject* gameObject() const noexcept { return owner_; }
    Transform* transform() const;
    const std::string& name() const override;
    void set_name(std::string value) override;
    std::string ToString() const override;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Handle<T> GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<Handle<T>> GetComponents() const;

    void SendMessage(std::string_view methodName, const std::any& value = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view methodName, const std::any& value = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // After a copy by Instantiate: point handle fields that referred inside the copied tree at
    // the copies (remap.Remap(field) for each). Fields referring outside are left alone.
    virtual void OnRemap(ObjectRemap& remap) { (void)remap; }

    // This component as a behaviour, or null: a flag read, where a cast would search the type's
    // bases on every activation.
    Behaviour* AsBehaviour() noexcept;

protected:
    Component() = default;
    Component(const Component& o) : Object(o) {}

private:
    friend class GameObject;
    friend class SceneWorld;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
    detail::CloneFn clone_ = nullptr;
    bool destroyPending_ = false;
    bool behaviour_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const noexcept;

    // Runs synchronously to the first wait; logs an error and gives none on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Calls the method registered under `methodName` (see Messages.h) after `time` seconds of
    // scaled time, in the update phase.
    void Invoke(std::string_view methodName, float time);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;

    // Raised after OnDisable (also when the object is deactivated or destroyed).
    Event<>& Disabled() noexcept { return disabled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }

protected:
    Behaviour() { behaviour_ = true; }
    // A copy keeps `enabled` and has had no hooks yet.
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), frameHooks_(o.frameHooks_) {
        behaviour_ = true;
    }

private:
    friend class SceneWorld;
    friend class GameObject;
    bool enabled_ = true;
    // Which of Update, FixedUpdate and LateUpdate the object's type may override (bits 0, 1, 2);
    // the frame skips the ones it does not. All, unless AddComponent knew better.
    uint8_t frameHooks_ = 7;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
    int32_t listIndex_ = -1;
    Event<> disabled_;
};

inline Behaviour* Component::AsBehaviour() noexcept {
    return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

namespace detail {
// The frame hooks T overrides, as Behaviour::frameHooks_ bits. A hook T overrides out of reach
// (privately) or hides with overloads counts as overridden: only a hook surely left empty is skipped.
template <class T>
constexpr uint8_t FrameHooksOf() {
    using Hook = void (Behaviour::*)();
    uint8_t bits = 0;
    if constexpr (!requires { { &T::Update } -> std::same_as<Hook>; }) bits |= 1;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Hook>; }) bits |= 2;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Hook>; }) bits |= 4;
    return bits;
}
}  // namespace detail

// Where Instantiate records which source object became which copy.
class ObjectRemap {
public:
    template <class T>
    void Remap(Handle<T>& h) const {
        if (!h) return;
        Object* copy = Find(h.Index(), h.Generation());
        if (!copy) return;
        if constexpr (std::is_base_of_v<Object, T>)
            h = Handle<T>(static_cast<T*>(copy));
        else
            h = Handle<T>(dynamic_cast<T*>(copy));
    }
    Object* Find(uint32_t index, uint32_t generation) const;
    void Add(const Object* source, Object* copy);

private:
    struct Pair {
        uint32_t index, generation;
        Object* copy;
    };
    std::vector<Pair> pairs_;
};

}  // namespace platform
