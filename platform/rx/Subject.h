/*
 * Passes values pushed by code on to the subscribed sinks through a list that is replaced, not
 * edited, when a sink joins or leaves. List, stop flag and error live in one shared state that
 * observables also hold, so copies of a subject act as one and an observable can outlive the
 * subject it came from. BehaviorSubject wraps a Subject and shares its stored value in the same
 * way.
 */
#pragma once
// Hot streams fed by code. A Subject is silent after it completes or fails; a late subscriber
// gets the completion (or error) at once. A BehaviorSubject replays its latest value.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"

namespace platform {

template <class T>
class Subject {
public:
    Subject() : state_(MakeRef<State>()) {}

    void OnNext(const T& value) {
        if (state_->stopped) return;
        // The local snapshot keeps this list alive and unchanged while handlers subscribe or
        // unsubscribe. If a handler adds a sink, that sink first sees the next value; one removed
        // meanwhile is still reached by this loop.
        Snapshot list = state_->sinks;  // raising allocates nothing: copy-on-write list
        if (!list) return;
        for (const Ref<Sink<T>>& s : *list) s->OnNext(value);
    }
    void OnError(std::exception_ptr e) {
        if (state_->stopped) return;
        // The flag and error are set and the list detached before any sink is told, so a handler
        // that calls back into the subject finds it stopped, and one that subscribes gets the
        // error.
        state_->stopped = true;
        state_->error = e;
        Snapshot list = std::exchange(state_->sinks, nullptr);
        if (list)
            for (const Ref<Sink<T>>& s : *list) s->OnError(e);
    }
    void OnCompleted() {
        if (state_->stopped) return;
        state_->stopped = true;
        Snapshot list = std::exchange(state_->sinks, nullptr);
        if (list)
            for (const Ref<Sink<T>>& s : *list) s->OnCompleted();
    }
    bool HasObservers() const noexcept { return state_->sinks && !state_->sinks->empty(); }
    bool IsStopped() const noexcept { return state_->stopped; }

    Observable<T> AsObservable() const {
        Ref<State> st = state_;
        return Observable<T>([st](const Ref<Sink<T>>& sink) -> Ref<IDisposable> {
            if (st->stopped) {
                if (st->error)
                    sink->OnError(st->error);
                else
                    sink->OnCompleted();
                return Disposable::Empty();
            }
            Add(*st, sink);
            // Weak references keep the disposable from prolonging the life of the state or the
            // sink; if either is gone, there is nothing left to remove.
            WeakRef<State> weak = st;
            WeakRef<Sink<T>> weakSink = sink;
            return Disposable::Create([weak, weakSink] {
                auto s = weak.lock();
                auto k = weakSink.lock();
                if (s && k) Remove(*s, k);
            });
        });
    }
    Ref<IDisposable> Subscribe(std::function<void(const T&)> onNext = nullptr,
                               std::function<void(std::exception_ptr)> onError = nullptr,
                               std::function<void()> onCompleted = nullptr) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }
    // Drops the sinks without notifying them. Later subscribers get a completion, or the error if
    // one was recorded earlier.
    void Dispose() {
        state_->stopped = true;
        state_->sinks = nullptr;
    }

private:
    using List = std::vector<Ref<Sink<T>>>;
    using Snapshot = std::shared_ptr<const List>;
    struct State {
        Snapshot sinks;
        bool stopped = false;
        std::exception_ptr error;
    };
    static void Add(State& st, const Ref<Sink<T>>& sink) {
        auto next = std::make_shared<List>(st.sinks ? *st.sinks : List{});
        next->push_back(sink);
        st.sinks = std::move(next);
    }
    static void Remove(State& st, const Ref<Sink<T>>& sink) {
        if (!st.sinks) return;
        auto next = std::make_shared<List>(*st.sinks);
        // Takes out every occurrence of the sink, so one that was added twice leaves entirely.
        std::erase(*next, sink);
        st.sinks = next->empty() ? nullptr : Snapshot(std::move(next));
    }

    Ref<State> state_;
};

template <class T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial) : value_(MakeRef<T>(std::move(initial))) {}

    const T& Value() const noexcept { return *value_; }
    void OnNext(const T& value) {
        // Once stopped, the stored value is frozen and Value() keeps returning the last one
        // accepted. Before that, it is written ahead of the raise, so a handler reading Value()
        // sees the new value, and one that subscribes gets it once, by replay.
        if (subject_.IsStopped()) return;
        *value_ = value;
        subject_.OnNext(value);
    }
    void OnError(std::exception_ptr e) { subject_.OnError(e); }
    void OnCompleted() { subject_.OnCompleted(); }
    bool HasObservers() const noexcept { return subject_.HasObservers(); }

    Observable<T> AsObservable() const {
        Ref<T> value = value_;
        Subject<T> subject = subject_;
        return Observable<T>([value, subject](const Ref<Sink<T>>& sink) -> Ref<IDisposable> {
            if (!subject.IsStopped()) sink->OnNext(*value);
            // The replayed value may already have ended the sink, for instance when its handler
            // wanted just one; it is then not added to the subject.
            if (sink->IsStopped()) return Disposable::Empty();
            // A sink of its own on the subject: handing it `sink` would make `sink` its own
            // upstream, and a disposed subscription would then stay on the subject's list.
            return subject.AsObservable().Subscribe([sink](const T& v) { sink->OnNext(v); },
                                                    [sink](std::exception_ptr e) { sink->OnError(e); },
                                                    [sink] { sink->OnCompleted(); });
        });
    }
    Ref<IDisposable> Subscribe(std::function<void(const T&)> onNext = nullptr,
                               std::function<void(std::exception_ptr)> onError = nullptr,
                               std::function<void()> onCompleted = nullptr) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }

private:
    Ref<T> value_;
    Subject<T> subject_;
};

}  // namespace platform
