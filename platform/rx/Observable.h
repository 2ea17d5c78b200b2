/*
 * Builds streams out of subscribe functions and delivers their values through sinks. Subscribing
 * wraps the handlers in a Sink and passes it to the stream's function; an operator's function
 * subscribes to its source in turn, with handlers that forward to the sink below. Values, errors
 * and completion thus travel down the chain, while disposal travels up it through the handle each
 * sink keeps. A source may emit, and even finish, before its subscribe function returns, and much
 * of the ordering here exists for that case.
 */
#pragma once
// Reactive streams on the main thread. A stream is cold: each Subscribe runs its source anew.
// An observer stops after its first error or completion; an error without a handler is logged.
// Values raised by a subscriber's own handler exception go to the raiser (timers log them and
// end that subscription).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/rx/Disposable.h"

namespace platform {

// Carries no data, for streams in which only the moment of a value matters.
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

namespace rx_detail {
void LogUnhandled(const std::exception_ptr& e);
}

// The receiving end of one subscription.
template <class T>
class Sink : public std::enable_shared_from_this<Sink<T>> {
public:
    // Each handler may be null: values and completion are then ignored, and an error is logged.
    std::function<void(const T&)> next;
    std::function<void(std::exception_ptr)> error;
    std::function<void()> completed;

    void OnNext(const T& v) {
        if (stopped_ || !next) return;
        Enter();
        // The guard calls Exit even when the handler throws. The exception passes on to the
        // raiser, and the sink is not stopped by it.
        struct Leave {
            Sink* s;
            ~Leave() { s->Exit(); }
        } leave{this};
        next(v);
    }
    void OnError(std::exception_ptr e) {
        if (stopped_) return;
        // Set before the handler runs, so anything raised from inside it is ignored.
        stopped_ = true;
        // Disposing the upstream can release the last other reference to this sink, which must
        // live until the method returns.
        auto keep = this->shared_from_this();
        Enter();
        try {
            if (error)
                error(e);
            else
                rx_detail::LogUnhandled(e);
        } catch (...) {
            // The upstream is released on this path too before the exception goes on to the
            // raiser.
            Exit();
            DisposeUpstream();
            throw;
        }
        Exit();
        DisposeUpstream();
    }
    void OnCompleted() {
        if (stopped_) return;
        // Follows the same steps as OnError: stop, keep alive, run the handler, then release the
        // upstream.
        stopped_ = true;
        auto keep = this->shared_from_this();
        Enter();
        try {
            if (completed) completed();
        } catch (...) {
            Exit();
            DisposeUpstream();
            throw;
        }
        Exit();
        DisposeUpstream();
    }
    bool IsStopped() const noexcept { return stopped_; }
    // For a scheduler about to ask many sinks IsStopped() in turn.
    void PrefetchState() const noexcept { __builtin_prefetch(&stopped_); }
    // Ends the subscription from the receiving side: neither the error nor the completion handler
    // is called.
    void Stop() {
        stopped_ = true;
        DisposeUpstream();
    }
    void SetUpstream(Ref<IDisposable> up) {
        // A source that finished while subscribing, as Return does, stopped the sink before its
        // handle existed. The handle is then disposed at once instead of stored.
        if (stopped_) {
            if (up) up->Dispose();
            return;
        }
        upstream_ = std::move(up);
    }

private:
    void Enter() noexcept { ++depth_; }
    void Exit() noexcept {
        // If a value handler triggers completion, depth_ goes 1, 2, 1, 0, and the handlers are
        // cleared only at 0. Clearing at 1 would destroy the function still running.
        if (--depth_ == 0 && stopped_) ClearHandlers();
    }
    // Handlers go only when none is running: a handler may end its own subscription.
    void ClearHandlers() noexcept {
        // This also lets go of what the handlers captured, such as the sinks further down.
        next = nullptr;
        error = nullptr;
        completed = nullptr;
    }
    void DisposeUpstream() {
        // Moved out first, so a nested call finds upstream_ empty and does not dispose it twice.
        if (Ref<IDisposable> up = std::move(upstream_)) up->Dispose();
        if (depth_ == 0) ClearHandlers();
    }
    // The number of handler calls now on the stack.
    int depth_ = 0;
    // Goes from false to true once and is not reset.
    bool stopped_ = false;
    // Null until the source has returned its handle, and again once that is disposed.
    Ref<IDisposable> upstream_;
};

namespace rx_detail {
// Weak on purpose: a subscription lives as long as its source feeds it, not as long as
// someone holds the handle (a dropped handle does not end it, and holds no cycle).
template <class T>
class SinkSubscription final : public IDisposable {
public:
    explicit SinkSubscription(const Ref<Sink<T>>& s) : sink_(s) {}
    void Dispose() override {
        // Does nothing when the sink is already gone or this handle was disposed before.
        if (Ref<Sink<T>> s = sink_.lock()) s->Stop();
        sink_.reset();
    }

private:
    WeakRef<Sink<T>> sink_;
};
}  // namespace rx_detail

// Holds nothing but the subscribe function. A default-constructed stream has none: IsValid() is
// false, and subscribing to it throws.
template <class T>
class Observable {
public:
    using SubscribeFn = std::function<Ref<IDisposable>(const Ref<Sink<T>>&)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    // A stream from a subscribe function: it gets the sink and returns what undoes it.
    static Observable Create(SubscribeFn fn) { return Observable(std::move(fn)); }
    static Observable Empty() {
        return Observable([](const Ref<Sink<T>>& s) {
            s->OnCompleted();
            return Disposable::Empty();
        });
    }
    static Observable Return(T value) {
        return Observable([value](const Ref<Sink<T>>& s) {
            s->OnNext(value);
            s->OnCompleted();
            return Disposable::Empty();
        });
    }
    static Observable Throw(std::exception_ptr e) {
        return Observable([e](const Ref<Sink<T>>& s) {
            s->OnError(e);
            return Disposable::Empty();
        });
    }

    Ref<IDisposable> Subscribe(std::function<void(const T&)> onNext = nullptr,
                               std::function<void(std::exception_ptr)> onError = nullptr,
                               std::function<void()> onCompleted = nullptr) const {
        auto sink = MakeRef<Sink<T>>();
        sink->next = std::move(onNext);
        sink->error = std::move(onError);
        sink->completed = std::move(onCompleted);
        return SubscribeSink(sink);
    }
    Ref<IDisposable> SubscribeSink(const Ref<Sink<T>>& sink) const {
        if (!subscribe_) throw InvalidOperationError("The stream has no source.");
        Ref<IDisposable> up;
        try {
            // A throwing source ends the stream as an error. That includes an exception from the
            // subscriber's own value handler when the source emits while subscribing.
            up = subscribe_(sink);
        } catch (...) {
            sink->OnError(std::current_exception());
        }
        // When the source threw, up is null and the sink has already stopped.
        sink->SetUpstream(std::move(up));
        return MakeRef<rx_detail::SinkSubscription<T>>(sink);
    }

    // ---- operators ----

    template <class F>
    Observable Where(F pred) const {
        return Lift<T>([pred](const Ref<Sink<T>>& down) {
            return [down, pred](const T& v) {
                bool pass;
                // pass is set only when Ask returns true, so the order of this test matters.
                if (Ask(pred, v, *down, pass) && pass) down->OnNext(v);
            };
        });
    }

    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F f) const {
        return Lift<R>([f](const Ref<Sink<R>>& down) {
            return [down, f](const T& v) {
                // Optional, so that R needs no default constructor.
                std::optional<R> r;
                try {
                    r.emplace(f(v));
                } catch (...) {
                    down->OnError(std::current_exception());
                    return;
                }
                // Outside the try on purpose: an exception from a handler further down goes to the
                // raiser and is not mistaken for a failure of f.
                down->OnNext(*r);
            };
        });
    }

    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Passes values while pred holds; the first value failing it completes the stream, unpassed.
    template <class F>
    Observable TakeWhile(F pred) const {
        return Lift<T>([pred](const Ref<Sink<T>>& down) {
            return [down, pred](const T& v) {
                bool pass;
                if (!Ask(pred, v, *down, pass)) return;
                // Completing stops the sink below, which disposes the source. Values from a source
                // still emitting inside its subscribe function are dropped by the stopped sink.
                if (pass)
                    down->OnNext(v);
                else
                    down->OnCompleted();
            };
        });
    }

    template <class F>
    Observable SkipWhile(F pred) const {
        return Lift<T>([pred](const Ref<Sink<T>>& down) {
            // Created for each subscription, so each one skips anew; held by reference because the
            // handler's copies must share it.
            auto skipping = MakeRef<bool>(true);
            return [down, pred, skipping](const T& v) {
                if (*skipping) {
                    // The answer is written straight into the flag. With v < 3 and the values 1,
                    // 2, 5, 1, the 5 clears it, and 5 and 1 pass; the predicate is not asked
                    // again.
                    if (!Ask(pred, v, *down, *skipping) || *skipping) return;
                }
                down->OnNext(v);
            };
        });
    }

    // The first value, then completion; InvalidOperationError when the stream ends empty.
    Observable First() const {
        Observable src = *this;
        // Completion stops the sink below, so later values, and the empty-stream error if the
        // source then completes, are ignored.
        return Observable([src](const Ref<Sink<T>>& down) {
            return src.Subscribe(
                [down](const T& v) {
                    down->OnNext(v);
                    down->OnCompleted();
                },
                [down](std::exception_ptr e) { down->OnError(e); },
                [down] { down->OnError(std::make_exception_ptr(InvalidOperationError("Sequence contains no elements."))); });
        });
    }
    template <class F>
    Observable First(F pred) const {
        return Where(std::move(pred)).First();
    }

    // Completes when `other` yields its first value.
    template <class U>
    Observable TakeUntil(const Observable<U>& other) const {
        Observable src = *this;
        return Observable([src, other](const Ref<Sink<T>>& down) {
            auto group = MakeRef<CompositeDisposable>();
            // Subscribed before the source, so that if it yields at once the source is never
            // started. If it completes without a value, nothing happens; if it fails, the stream
            // fails.
            group->Add(other.Subscribe([down](const U&) { down->OnCompleted(); }, [down](std::exception_ptr e) { down->OnError(e); }));
            if (!down->IsStopped())
                group->Add(src.Subscribe([down](const T& v) { down->OnNext(v); }, [down](std::exception_ptr e) { down->OnError(e); },
                                         [down] { down->OnCompleted(); }));
            return Ref<IDisposable>(group);
        });
    }

    // Values of both; completes when both have.
    Observable Merge(const Observable& other) const { return Merge(std::vector<Observable>{*this, other}); }
    static Observable Merge(std::vector<Observable> sources) {
        return Observable([sources](const Ref<Sink<T>>& down) {
            auto group = MakeRef<CompositeDisposable>();
            // Starts at the full number of sources, so one that completes while subscribing cannot
            // end the stream early. Two sources count 2, 1, 0.
            auto left = MakeRef<size_t>(sources.size());
            // Without sources no completion would ever bring the count to zero.
            if (sources.empty()) down->OnCompleted();
            for (const Observable& s : sources) {
                // An earlier source may have failed at once; the rest are then not started.
                if (down->IsStopped()) break;
                group->Add(s.Subscribe([down](const T& v) { down->OnNext(v); }, [down](std::exception_ptr e) { down->OnError(e); },
                                       [down, left] {
                                           if (--*left == 0) down->OnCompleted();
                                       }));
            }
            return Ref<IDisposable>(group);
        });
    }

    // This stream, then `other` once this one completes.
    Observable Concat(const Observable& other) const {
        Observable first = *this;
        return Observable([first, other](const Ref<Sink<T>>& down) {
            auto group = MakeRef<CompositeDisposable>();
            // The completion handler holds the group weakly so as not to keep it alive. This
            // function owns it first, then the sink below, as its upstream.
            WeakRef<CompositeDisposable> weak = group;
            group->Add(first.Subscribe([down](const T& v) { down->OnNext(v); }, [down](std::exception_ptr e) { down->OnError(e); },
                                       [down, other, weak] {
                                           auto sub = other.Subscribe([down](const T& v) { down->OnNext(v); },
                                                                      [down](std::exception_ptr e) { down->OnError(e); },
                                                                      [down] { down->OnCompleted(); });
                                           // Adding the second subscription to the group lets
                                           // disposal of the whole stream end it too.
                                           if (auto g = weak.lock())
                                               g->Add(sub);
                                       }));
            return Ref<IDisposable>(group);
        });
    }

    // The last value of each source, in source order, once all have completed.
    static Observable<std::vector<T>> WhenAll(std::vector<Observable> sources) {
        return Observable<std::vector<T>>([sources](const Ref<Sink<std::vector<T>>>& down) {
            auto group = MakeRef<CompositeDisposable>();
            // Shared by the handlers of one subscription: a slot for each source, overwritten by
            // each new value, and the number of sources still running.
            struct Join {
                std::vector<std::optional<T>> last;
                size_t left;
            };
            auto join = MakeRef<Join>(Join{std::vector<std::optional<T>>(sources.size()), sources.size()});
            auto finish = [down, join] {
                std::vector<T> out;
                for (auto& v : join->last)
                    if (v) out.push_back(*v);
                down->OnNext(out);
                down->OnCompleted();
            };
            // No sources give an empty vector at once, then completion.
            if (sources.empty()) finish();
            for (size_t i = 0; i < sources.size() && !down->IsStopped(); ++i)
                group->Add(sources[i].Subscribe([join, i](const T& v) { join->last[i] = v; },
                                                [down](std::exception_ptr e) { down->OnError(e); },
                                                [join, finish] {
                                                    if (--join->left == 0) finish();
                                                }));
            return Ref<IDisposable>(group);
        });
    }

    bool IsValid() const noexcept { return static_cast<bool>(subscribe_); }

private:
    // Asks a predicate; its exception fails the stream instead. False when it threw.
    template <class F>
    static bool Ask(F& pred, const T& v, Sink<T>& down, bool& answer) {
        // answer keeps its old content when the predicate throws, so callers test the return value
        // first.
        try {
            answer = pred(v);
            return true;
        } catch (...) {
            down.OnError(std::current_exception());
            return false;
        }
    }

    template <class R, class MakeNext>
    Observable<R> Lift(MakeNext makeNext) const {
        // A copy, so the new stream does not depend on the lifetime of this object.
        Observable src = *this;
        return Observable<R>([src, makeNext](const Ref<Sink<R>>& down) {
            // makeNext runs once per subscription, which is what gives an operator fresh state
            // such as the flag of SkipWhile.
            return src.Subscribe(makeNext(down), [down](std::exception_ptr e) { down->OnError(e); },
                                 [down] { down->OnCompleted(); });
        });
    }

    SubscribeFn subscribe_;
};

}  // namespace platform
