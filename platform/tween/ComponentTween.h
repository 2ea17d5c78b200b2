#pragma once
// A value tween on a scene component: reads and writes through a handle, so a destroyed
// component reads as T{} and ignores writes, and the tween targets the component (it dies with
// it; Tweens::Kill(component) stops it).

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace platform {

template <class T, class C, class Get, class Set>
Ref<Tween> TweenComponent(C& component, Get get, Set set, T end, float duration) {
    Handle<C> h(&component);
    auto tw = Tweens::To<T>(
        [h, get]() -> T {
            C* p = h.Get();
            return p ? get(*p) : T{};
        },
        [h, set](T v) {
            if (C* p = h.Get()) set(*p, v);
        },
        end, duration);
    tw->SetTarget(static_cast<const Object*>(&component));
    return tw;
}

}  // namespace platform
