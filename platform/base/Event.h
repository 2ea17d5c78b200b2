#pragma once
// C#-style delegates and multicast events.
//
// A Delegate has identity: a member binding made with Bind(obj, &T::M) equals every other binding
// of the same object and method, a free function equals itself, and a lambda equals only copies of
// the delegate it was wrapped in. That is what lets `event -= Bind(this, &T::OnX)` work as in C#.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"

namespace platform {

template <class Signature>
class Delegate;

namespace detail {
inline uint64_t NextDelegateId() {
    static uint64_t next = 0;  // main thread only
    return ++next;
}
}  // namespace detail

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A callable without identity of its own (a lambda): equal only to copies of this delegate.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...> &&
                                                !std::is_pointer_v<std::decay_t<F>>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)), id_(detail::NextDelegateId()) {}

    // A free function: equal to every delegate of the same function.
    Delegate(R (*f)(A...)) : fn_(f), target_(reinterpret_cast<const void*>(f)) {}

    // A member binding; identity is the object and the method.
    // The object and method are kept in the delegate itself and called through a plain function,
    // so that binding, copying and comparing one allocates nothing.
    template <class T, class M>
    static Delegate Member(T* obj, M method) {
        Delegate d;
        d.target_ = obj;
        static_assert(sizeof(M) <= sizeof(d.method_));
        static_assert(std::is_trivially_copyable_v<M>);
        std::memcpy(d.method_, &method, sizeof(M));
        d.member_ = [](const Delegate& self, A... args) -> R {
            M m;
            std::memcpy(&m, self.method_, sizeof(M));
            T* object = static_cast<T*>(const_cast<void*>(self.target_));
            return (object->*m)(std::forward<A>(args)...);
        };
        return d;
    }

    R operator()(A... args) const {
        if (member_) return member_(*this, std::forward<A>(args)...);
        if (!fn_) throw NullReferenceError("Object reference not set to an instance of an object.");
        return fn_(std::forward<A>(args)...);
    }
    R Invoke(A... args) const { return (*this)(std::forward<A>(args)...); }

    explicit operator bool() const noexcept { return IsSet(); }
    bool operator==(std::nullptr_t) const noexcept { return !IsSet(); }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (!a.IsSet() || !b.IsSet()) return !a.IsSet() && !b.IsSet();
        if (a.id_ != 0 || b.id_ != 0) return a.id_ == b.id_;
        return a.target_ == b.target_ && std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
    }

    // The bound object, or null for lambdas and free functions.
    const void* Target() const noexcept {
        const bool member = id_ == 0 && (method_[0] != 0 || method_[1] != 0);
        return member ? target_ : nullptr;
    }

private:
    bool IsSet() const noexcept { return member_ != nullptr || static_cast<bool>(fn_); }

    std::function<R(A...)> fn_;
    R (*member_)(const Delegate&, A...) = nullptr;
    const void* target_ = nullptr;
    uint64_t method_[2] = {0, 0};
    uint64_t id_ = 0;
};

// Bind(this, &T::OnX): a delegate equal to every other binding of the same object and method.
template <class T, class R, class C, class... A>
Delegate<R(A...)> Bind(T* obj, R (C::*method)(A...)) {
    return Delegate<R(A...)>::Member(obj, method);
}
template <class T, class R, class C, class... A>
Delegate<R(A...)> Bind(const T* obj, R (C::*method)(A...) const) {
    return Delegate<R(A...)>::Member(obj, method);
}

// A C# multicast event. `+=` appends (duplicates allowed), `-=` removes the last equal entry,
// Invoke runs the handlers present when the raise started. A handler's exception reaches the
// raiser. Raising allocates nothing. A raise shares the list; a change while a raise holds it is
// made on a copy, any other change in place, so that subscribing again into a list that had
// room allocates nothing either.
template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event& operator+=(Handler h) {
        if (!h) return *this;
        Writable().push_back(std::move(h));
        return *this;
    }

    Event& operator-=(const Handler& h) {
        if (!list_) return *this;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == h) {
                std::vector<Handler>& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return *this;
    }

    void Invoke(A... args) const {
        std::shared_ptr<const std::vector<Handler>> snapshot = list_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

    int Count() const noexcept { return list_ ? static_cast<int>(list_->size()) : 0; }
    bool Empty() const noexcept { return !list_ || list_->empty(); }
    bool Contains(const Handler& h) const {
        if (!list_) return false;
        for (const Handler& x : *list_)
            if (x == h) return true;
        return false;
    }
    void Clear() noexcept {
        if (list_ && list_.use_count() == 1)
            list_->clear();
        else
            list_.reset();
    }

private:
    // The list to change: this event's own, or a copy of it while a raise (or a copy of the
    // event) shares it.
    std::vector<Handler>& Writable() {
        if (!list_)
            list_ = std::make_shared<std::vector<Handler>>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<std::vector<Handler>>(*list_);
        return *list_;
    }

    std::shared_ptr<std::vector<Handler>> list_;
};

}  // namespace platform
