#pragma once
// Listeners of generated event components. A listener object can be destroyed without taking
// itself off the entities it listens on; its reference then reads as none and event systems
// skip it, instead of calling into freed memory.

#include <memory>

namespace platform::ecs {

// Base of every generated listener interface. A copy is a new listener with its own life.
class EventListener {
public:
    EventListener() = default;
    EventListener(const EventListener&) : EventListener() {}
    EventListener& operator=(const EventListener&) { return *this; }
    virtual ~EventListener() = default;

    std::weak_ptr<const char> ListenerToken() const { return _alive; }

private:
    std::shared_ptr<const char> _alive = std::make_shared<const char>();
};

// A listener as held by a listener component: its identity, and whether it still lives.
template <class T>
class ListenerRef {
public:
    ListenerRef() = default;
    explicit ListenerRef(T* listener)
        : _listener(listener), _token(listener ? listener->ListenerToken() : std::weak_ptr<const char>()) {}

    // The listener, or none once it has been destroyed.
    T* Get() const { return _token.expired() ? nullptr : _listener; }
    bool IsAlive() const { return !_token.expired(); }
    // The address it was made with, for identity only; never call through it.
    const T* Address() const { return _listener; }

    friend bool operator==(const ListenerRef& a, const ListenerRef& b) { return a._listener == b._listener; }

private:
    T* _listener = nullptr;
    std::weak_ptr<const char> _token;
};

}  // namespace platform::ecs
