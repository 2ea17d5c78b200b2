#pragma once
// Method tables: the methods a behaviour type answers to by name, for SendMessage,
// BroadcastMessage and Invoke. Register once per type, e.g. at start-up:
//
//     Messages::Register("GiveObject", &Chest::GiveObject);   // void GiveObject() or (T value)
//
// A registration also serves subclasses. Tables are code, not state: they survive runtimes.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/base/Exception.h"

namespace platform {

class Behaviour;

namespace Messages {

using Invoker = std::function<bool(Behaviour&, const std::any&)>;
using Accepts = bool (*)(const Behaviour&);
void RegisterInvoker(std::string name, Accepts accepts, Invoker invoker);
// Calls every registered method of that name the behaviour answers to; false when none.
bool Call(Behaviour& target, std::string_view name, const std::any& value);
bool Answers(const Behaviour& target, std::string_view name);

template <class T>
bool IsA(const Behaviour& b) {
    return dynamic_cast<const T*>(&b) != nullptr;
}

template <class T>
void Register(std::string name, void (T::*method)()) {
    RegisterInvoker(std::move(name), &IsA<T>, [method](Behaviour& b, const std::any&) {
        T* t = dynamic_cast<T*>(&b);
        if (!t) return false;
        (t->*method)();
        return true;
    });
}

template <class T, class A>
void Register(std::string name, void (T::*method)(A)) {
    using V = std::decay_t<A>;
    RegisterInvoker(std::move(name), &IsA<T>, [method](Behaviour& b, const std::any& value) {
        T* t = dynamic_cast<T*>(&b);
        if (!t) return false;
        if (!value.has_value()) {
            (t->*method)(V{});
            return true;
        }
        const V* v = std::any_cast<V>(&value);
        if (!v) throw InvalidCastError(std::string("The message argument is not a ") + typeid(V).name() + ".");
        (t->*method)(*v);
        return true;
    });
}

}  // namespace Messages
}  // namespace platform
