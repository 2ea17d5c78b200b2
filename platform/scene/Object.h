#pragma once
// The base of scene objects and components: identity (a handle slot and an instance id) and the
// engine's static object operations.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {

class GameObject;
class Transform;

class Object {
public:
    Object();
    // A copy is a new object: new slot and instance id.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const = 0;
    virtual void set_name(std::string value) = 0;
    // Runtime-made objects count down from -1.
    int32_t GetInstanceID() const noexcept { return instanceId_; }
    virtual std::string ToString() const;

    uint32_t HandleIndex() const noexcept { return index_; }
    uint32_t HandleGeneration() const noexcept { return generation_; }

    // At the end of the current phase (or after `t` seconds of scaled time); always before
    // end-of-frame waits resume. Destroying a dead or unset handle does nothing.
    static void Destroy(Handle<Object> obj, float t = 0.0f);
    static void DestroyImmediate(Handle<Object> obj);
    // Keeps a root object (or a component's root object) across single scene loads.
    static void DontDestroyOnLoad(Handle<Object> target);

    // Deep copy of a scene object (or of the object holding a component, returning the copy's
    // component). References inside the copy are remapped to the copies; others are kept.
    template <class T>
    static Handle<T> Instantiate(const Handle<T>& original);
    template <class T>
    static Handle<T> Instantiate(const Handle<T>& original, Transform* parent, bool worldPositionStays = false);

    // Live objects holding a T, in creation order.
    template <class T>
    static Handle<T> FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<Handle<T>> FindObjectsOfType(bool includeInactive = false);

protected:
    static Object* InstantiateObject(Object* original, Transform* parent, bool hasParent, bool worldPositionStays);

private:
    void Register();
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    int32_t instanceId_ = 0;
};

template <class T>
Handle<T>::Handle(T* p) {
    if (!p) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>)
        o = p;
    else
        o = dynamic_cast<const Object*>(p);
    if (!o) return;
    index_ = o->HandleIndex();
    generation_ = o->HandleGeneration();
}

}  // namespace platform
