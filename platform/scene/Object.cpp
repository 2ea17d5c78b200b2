/*
 * Gives each object an identity: a slot in a global table plus a generation that handles compare
 * against. Construction claims a slot, destruction retires it and makes it free for reuse, and the
 * generation changes both times. The static operations resolve their handle and pass the work to
 * SceneWorld.
 */
#include "platform/scene/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

namespace detail {
constinit ObjectSlotTable objectSlots;
}  // namespace detail

namespace {
using Slot = detail::ObjectSlot;
// Process-wide and never reset, so a handle kept from an earlier runtime still reads as none.
std::vector<Slot>& Slots() {
    // Never freed, so objects destroyed during static destruction still find their slot.
    static auto* slots = new std::vector<Slot>();
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
}  // namespace

namespace detail {
void ThrowBadHandle(bool wasSet) {
    if (wasSet)
        throw MissingReferenceError(
            "The object of type has been destroyed but you are still trying to access it.");
    throw NullReferenceError("Object reference not set to an instance of an object.");
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && d) ? d.get() : type.name();
    const auto colon = full.rfind("::");
    // Drops the namespaces: "platform::Transform" becomes "Transform".
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
}  // namespace detail

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

// Reuses the most recently freed slot before growing the table.
void Object::Register() {
    std::vector<Slot>& s = Slots();
    std::vector<uint32_t>& free = FreeSlots();
    if (!free.empty()) {
        index_ = free.back();
        free.pop_back();
    } else {
        index_ = static_cast<uint32_t>(s.size());
        s.emplace_back();
        // Growth may move the vector's storage, so the pointer that Handle lookups read must be
        // refreshed.
        detail::objectSlots = {s.data(), s.size()};
    }
    Slot& slot = s[index_];
    // Zero marks an unset handle, so wrap-around skips it. A slot's first object gets 1, its
    // destruction makes that 2, and the next object there gets 3.
    if (++slot.generation == 0) slot.generation = 1;
    slot.ptr = this;
    generation_ = slot.generation;
    instanceId_ = SceneWorld::Get().NextInstanceId();
}

Object::~Object() {
    Slot& slot = Slots()[index_];
    slot.ptr = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(index_);
}

std::string Object::ToString() const { return name() + " (" + detail::TypeNameOf(typeid(*this)) + ")"; }

void Object::Destroy(Handle<Object> obj, float t) {
    if (Object* o = obj.Get()) SceneWorld::Get().RequestDestroy(*o, t);
}

void Object::DestroyImmediate(Handle<Object> obj) {
    if (Object* o = obj.Get()) SceneWorld::Get().DestroyNow(*o);
}

void Object::DontDestroyOnLoad(Handle<Object> target) {
    if (Object* o = target.Get()) SceneWorld::Get().KeepAcrossLoads(*o);
}

Object* Object::InstantiateObject(Object* original, Transform* parent, bool hasParent, bool worldPositionStays) {
    // Unlike in Destroy, a dead or unset handle is an error here.
    if (!original) throw ArgumentError("original", "The Object you want to instantiate is null.");
    return SceneWorld::Get().Instantiate(*original, parent, hasParent, worldPositionStays);
}

namespace detail {
const std::vector<GameObject*>& AllObjects() { return SceneWorld::Get().Objects(); }
}  // namespace detail

}  // namespace platform
