#pragma once
// Handles to scene objects and components: a slot index and a generation, so a handle reads as
// none once its target is destroyed (`if (h)`, `h == nullptr`). Using a dead handle throws
// MissingReferenceError, an unset one NullReferenceError. Handles hash and compare by identity;
// as in the engine, every dead or unset handle also equals every other.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace platform {

class Object;

namespace detail {
struct ObjectSlot {
    Object* ptr = nullptr;
    uint32_t generation = 0;
};
// Every object's slot by index, as Object keeps it; read inline because the board resolves
// handles in its innermost loops.
struct ObjectSlotTable {
    const ObjectSlot* data = nullptr;
    size_t size = 0;
};
extern ObjectSlotTable objectSlots;

inline Object* LookupObject(uint32_t index, uint32_t generation) noexcept {
    if (generation == 0 || index >= objectSlots.size) return nullptr;
    const ObjectSlot& slot = objectSlots.data[index];
    return slot.generation == generation ? slot.ptr : nullptr;
}
[[noreturn]] void ThrowBadHandle(bool wasSet);
}  // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live object (or a pointer to one of its interfaces).
    Handle(T* p);
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& o) : index_(o.Index()), generation_(o.Generation()) {}

    T* Get() const noexcept {
        Object* o = detail::LookupObject(index_, generation_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    // Set once, even if its target has since been destroyed.
    bool IsSet() const noexcept { return generation_ != 0; }

    uint32_t Index() const noexcept { return index_; }
    uint32_t Generation() const noexcept { return generation_; }

    friend bool operator==(const Handle& h, std::nullptr_t) noexcept { return !h; }
    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) noexcept {
        const bool la = static_cast<bool>(a), lb = static_cast<bool>(b);
        if (!la || !lb) return la == lb;
        return a.Index() == b.Index() && a.Generation() == b.Generation();
    }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) detail::ThrowBadHandle(IsSet());
        return *p;
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A handle of another type to the same object; none when the object is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    T* p = h.Get();
    if (!p) return {};
    U* u = dynamic_cast<U*>(p);
    return u ? Handle<U>(u) : Handle<U>();
}

}  // namespace platform

template <class T>
struct std::hash<platform::Handle<T>> {
    std::size_t operator()(const platform::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(h.Index()) << 32) | h.Generation());
    }
};
