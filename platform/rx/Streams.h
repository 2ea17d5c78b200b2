#pragma once
// Streams driven by the frame loop, in the update phase after tasks (late-update streams in the
// late-update phase). Timers run on scaled time unless told otherwise.

#include <cstdint>

#include "platform/rx/Observable.h"
#include "platform/scene/Handle.h"

namespace platform {

class Behaviour;
class Component;
class GameObject;

namespace Observables {
// One value (0) after `seconds`, then completion.
Observable<int64_t> Timer(float seconds, bool ignoreTimeScale = false);
// 0, 1, 2… one period apart, the first one period after subscribing; a long frame that covers
// several due times gives one tick for each, in order.
Observable<int64_t> Interval(float period, bool ignoreTimeScale = false);
// The frame count, every frame from the next one on.
Observable<int64_t> EveryUpdate();
Observable<int64_t> EveryLateUpdate();
// The application gaining (true) or losing focus, and pausing (true) or resuming.
Observable<bool> ApplicationFocus();
Observable<bool> ApplicationPause();
}  // namespace Observables

// Ends the stream when the object is destroyed (at once when it is already gone).
template <class T>
Observable<T> TakeUntilDestroy(const Observable<T>& source, Handle<GameObject> target);
template <class T>
Observable<T> TakeUntilDestroy(const Observable<T>& source, const Component* target);
// Ends the stream when the behaviour is disabled or its object deactivated.
template <class T>
Observable<T> TakeUntilDisable(const Observable<T>& source, Handle<Behaviour> target);

// Disposes the subscription when the object is destroyed (at once when it is already gone).
Ref<IDisposable> AddTo(Ref<IDisposable> subscription, Handle<GameObject> target);
Ref<IDisposable> AddTo(Ref<IDisposable> subscription, const Component* target);
Ref<IDisposable> AddTo(Ref<IDisposable> subscription, CompositeDisposable& group);

// ---- templates ----

namespace rx_detail {
// A stream of one Unit when the object is destroyed or (deactivated = true) deactivated.
Observable<Unit> OnDestroyed(Handle<GameObject> target);
Observable<Unit> OnDisabled(Handle<Behaviour> target);
Handle<GameObject> OwnerOf(const Component* c);
}  // namespace rx_detail

template <class T>
Observable<T> TakeUntilDestroy(const Observable<T>& source, Handle<GameObject> target) {
    return source.TakeUntil(rx_detail::OnDestroyed(target));
}
template <class T>
Observable<T> TakeUntilDestroy(const Observable<T>& source, const Component* target) {
    return source.TakeUntil(rx_detail::OnDestroyed(rx_detail::OwnerOf(target)));
}
template <class T>
Observable<T> TakeUntilDisable(const Observable<T>& source, Handle<Behaviour> target) {
    return source.TakeUntil(rx_detail::OnDisabled(target));
}

}  // namespace platform
