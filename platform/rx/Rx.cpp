/*
 * Turns frame passes, application events and object lifetimes into streams, and supplies the
 * disposables that end them. Subscribing to a timer, interval or per-frame stream hands the sink
 * to one scheduler, which the runtime calls in the update and late-update phases; its pass feeds
 * the sinks that are due and drops the stopped ones. Streams backed by an event add a delegate to
 * it and return a disposable that takes the same delegate off again. AddTo ties a subscription to
 * an object's destruction or to a group.
 */
#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace rx_detail {
void LogUnhandled(const std::exception_ptr& e) { LogExceptionPtr(e); }
}  // namespace rx_detail

// ---- disposables ----

namespace {
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Dispose() override {
        // The action is moved out and the field cleared before the call, so a second Dispose, even
        // one made from inside the action, finds nothing to run.
        if (auto fn = std::move(fn_)) {
            fn_ = nullptr;
            fn();
        }
    }

private:
    std::function<void()> fn_;
};
class EmptyDisposable final : public IDisposable {
public:
    void Dispose() override {}
};
}  // namespace

Ref<IDisposable> Disposable::Create(std::function<void()> dispose) { return MakeRef<ActionDisposable>(std::move(dispose)); }
Ref<IDisposable> Disposable::Empty() {
    static const Ref<IDisposable> empty = MakeRef<EmptyDisposable>();  // stateless
    return empty;
}

void CompositeDisposable::Add(Ref<IDisposable> item) {
    if (!item) return;
    // A group that has been disposed disposes late arrivals on the spot, so a subscription added
    // afterwards cannot outlive it.
    if (disposed_) {
        item->Dispose();
        return;
    }
    items_.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const Ref<IDisposable>& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    // Holds a reference across the erase, since `item` may refer to the very element being erased.
    // Dispose runs last, when the list is consistent again and may be changed by the callee.
    Ref<IDisposable> keep = *it;
    items_.erase(it);
    keep->Dispose();
    return true;
}

void CompositeDisposable::Clear() {
    // Empties the member before disposing, so an item that calls Add or Remove on this group does
    // not disturb the loop. After a plain Clear the group still accepts items; Dispose sets its
    // flag first, which makes Add dispose them instead.
    std::vector<Ref<IDisposable>> list = std::move(items_);
    items_.clear();
    for (auto& d : list) d->Dispose();
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Clear();
}

// ---- frame-driven sources ----

namespace {

class RxScheduler final : public IFrameService {
public:
    enum class Kind { Timer, Interval, EveryUpdate, EveryLateUpdate };
    struct Entry {
        Kind kind;
        Ref<Sink<int64_t>> sink;
        int64_t dueUs = 0;
        int64_t periodUs = 0;
        int64_t count = 0;
        int64_t readyFrame = 0;
        bool unscaled = false;
    };

    RxScheduler() : runtime_(&Runtime::Current()) {
        update_.reserve(128);
        late_.reserve(16);
        runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Reactive);
        runtime_->AddFrameService(FramePhase::LateUpdate, this, FrameOrder::Reactive);
    }
    ~RxScheduler() override {
        // The stored pointer is used only while it is still the current runtime; otherwise there
        // is nothing to unregister from.
        if (Runtime::TryCurrent() == runtime_) {
            runtime_->RemoveFrameService(FramePhase::Update, this);
            runtime_->RemoveFrameService(FramePhase::LateUpdate, this);
        }
    }
    static RxScheduler& Get() { return StaticState<RxScheduler>::Get(); }

    void Add(Entry e) {
        // An entry added during frame 10 first fires in frame 11, even when a handler adds it in
        // the middle of a pass whose loop will still reach it.
        e.readyFrame = runtime_->FrameCount() + 1;
        (e.kind == Kind::EveryLateUpdate ? late_ : update_).push_back(std::move(e));
    }
    int64_t Now(bool unscaled) const { return unscaled ? runtime_->UnscaledTimeUs() : runtime_->TimeUs(); }

    void OnFramePhase(FramePhase phase) override {
        std::vector<Entry>& list = phase == FramePhase::LateUpdate ? late_ : update_;
        const int64_t frame = runtime_->FrameCount();
        bool dirty = false;
        // Walks by index and rereads the size because a handler may subscribe and reallocate the
        // list. Finished entries are just emptied here and erased after the loop, which keeps the
        // indices valid throughout the pass.
        for (size_t i = 0; i < list.size(); ++i) {
            // Each check reads another heap object; ask for one a few entries ahead meanwhile.
            if (i + kLookAhead < list.size() && list[i + kLookAhead].sink) list[i + kLookAhead].sink->PrefetchState();
            if (!list[i].sink || list[i].sink->IsStopped()) {
                list[i].sink.reset();
                dirty = true;
                continue;
            }
            if (frame < list[i].readyFrame || !Due(list[i])) continue;
            // The entry keeps the sink alive until this pass drops it; the list may grow (and
            // move its entries) while a handler runs, so hold the sink itself, not the entry.
            Sink<int64_t>* sink = list[i].sink.get();
            try {
                Fire(list, i, *sink, frame);
            } catch (const std::exception& e) {
                Debug::LogException(e);
                // Ends the stream whose handler threw; the entries after it still get their turn.
                sink->Stop();
            }
            if (sink->IsStopped()) {
                list[i].sink.reset();
                dirty = true;
            }
        }
        if (dirty) std::erase_if(list, [](const Entry& e) { return !e.sink; });
    }

private:
    static constexpr size_t kLookAhead = 8;

    // A timer or interval not yet due does nothing this frame.
    bool Due(const Entry& e) const {
        // An interval with a period of zero or less counts as untimed and ticks once per frame.
        const bool timed = e.kind == Kind::Timer || (e.kind == Kind::Interval && e.periodUs > 0);
        return !timed || Now(e.unscaled) >= e.dueUs;
    }

    // Takes the list and an index, not a reference to the entry: OnNext may grow the list, so the
    // entry is looked up afresh after a call.
    void Fire(std::vector<Entry>& list, size_t i, Sink<int64_t>& sink, int64_t frame) {
        switch (list[i].kind) {
            case Kind::Timer:
                if (Now(list[i].unscaled) >= list[i].dueUs) {
                    sink.OnNext(0);
                    sink.OnCompleted();
                }
                break;
            case Kind::Interval:
                if (list[i].periodUs <= 0) {
                    sink.OnNext(list[i].count++);
                    break;
                }
                // Catches up on a long frame. With a 0.5 s period subscribed at time 0, a first
                // pass at 1.6 s finds 500000, 1000000 and 1500000 due, emits 0, 1 and 2, and
                // leaves dueUs at 2000000. Adding the period to the old due time, not to the
                // current time, keeps late frames from shifting the schedule. The stop check lets
                // a handler end the stream between ticks.
                while (!sink.IsStopped() && Now(list[i].unscaled) >= list[i].dueUs) {
                    const int64_t n = list[i].count++;
                    list[i].dueUs += list[i].periodUs;
                    sink.OnNext(n);
                }
                break;
            case Kind::EveryUpdate:
            case Kind::EveryLateUpdate: sink.OnNext(frame); break;
        }
    }

    Runtime* runtime_;
    std::vector<Entry> update_;
    std::vector<Entry> late_;
};

// Rounds to the nearest microsecond: 0.7f is stored slightly below 0.7, so truncating would give
// 699999 where this gives 700000.
int64_t SecondsToUs(float s) { return std::llround(static_cast<double>(s) * 1e6); }

Observable<int64_t> Scheduled(RxScheduler::Kind kind, float seconds, bool unscaled) {
    return Observable<int64_t>([kind, seconds, unscaled](const Ref<Sink<int64_t>>& sink) {
        RxScheduler& s = RxScheduler::Get();
        RxScheduler::Entry e{kind, sink};
        e.unscaled = unscaled;
        e.periodUs = SecondsToUs(seconds);
        // The clock is read at subscription, so two subscribers to the same timer each wait the
        // full time. The per-frame kinds pass 0 seconds and ignore this field.
        e.dueUs = s.Now(unscaled) + e.periodUs;
        s.Add(std::move(e));
        // Disposing stops the sink; the scheduler drops stopped sinks on its next pass.
        return Disposable::Empty();
    });
}

}  // namespace

Observable<int64_t> Observables::Timer(float seconds, bool ignoreTimeScale) {
    return Scheduled(RxScheduler::Kind::Timer, seconds, ignoreTimeScale);
}
Observable<int64_t> Observables::Interval(float period, bool ignoreTimeScale) {
    return Scheduled(RxScheduler::Kind::Interval, period, ignoreTimeScale);
}
Observable<int64_t> Observables::EveryUpdate() { return Scheduled(RxScheduler::Kind::EveryUpdate, 0, false); }
Observable<int64_t> Observables::EveryLateUpdate() { return Scheduled(RxScheduler::Kind::EveryLateUpdate, 0, false); }

namespace {
Observable<bool> FromFlagEvent(Event<bool>& (*event)()) {
    return Observable<bool>([event](const Ref<Sink<bool>>& sink) -> Ref<IDisposable> {
        Delegate<void(bool)> fire = [sink](bool v) { sink->OnNext(v); };
        event() += fire;
        return Disposable::Create([event, fire] { event() -= fire; });
    });
}
}  // namespace

Observable<bool> Observables::ApplicationFocus() { return FromFlagEvent(&Application::focusChanged); }
Observable<bool> Observables::ApplicationPause() { return FromFlagEvent(&Application::pauseChanged); }

// ---- scene bindings ----

namespace rx_detail {

// A null component yields a null handle, which is then handled like an object that is already
// gone.
Handle<GameObject> OwnerOf(const Component* c) { return Handle<GameObject>(c ? c->gameObject() : nullptr); }

namespace {
// One Unit, then completion, when the target raises the event (at once when it is gone).
template <class X>
Observable<Unit> OnEvent(Handle<X> target, Event<>& (X::*event)()) {
    return Observable<Unit>([target, event](const Ref<Sink<Unit>>& sink) -> Ref<IDisposable> {
        X* x = target.Get();
        if (!x) {
            sink->OnNext(Unit{});
            sink->OnCompleted();
            return Disposable::Empty();
        }
        Delegate<void()> fire = [sink] {
            sink->OnNext(Unit{});
            sink->OnCompleted();
        };
        (x->*event)() += fire;
        return Disposable::Create([target, event, fire] {
            // Looks the target up again, because it may have been destroyed since subscribing and
            // its event with it.
            if (X* alive = target.Get()) (alive->*event)() -= fire;
        });
    });
}
}  // namespace

Observable<Unit> OnDestroyed(Handle<GameObject> target) { return OnEvent(target, &GameObject::Destroyed); }
Observable<Unit> OnDisabled(Handle<Behaviour> target) { return OnEvent(target, &Behaviour::Disabled); }

}  // namespace rx_detail

Ref<IDisposable> AddTo(Ref<IDisposable> subscription, Handle<GameObject> target) {
    if (!subscription) return subscription;
    GameObject* go = target.Get();
    if (!go) {
        subscription->Dispose();
        return subscription;
    }
    // The handler shares ownership of the subscription, so the caller may drop the returned
    // reference.
    go->Destroyed() += [subscription] { subscription->Dispose(); };
    return subscription;
}

Ref<IDisposable> AddTo(Ref<IDisposable> subscription, const Component* target) {
    return AddTo(std::move(subscription), rx_detail::OwnerOf(target));
}

Ref<IDisposable> AddTo(Ref<IDisposable> subscription, CompositeDisposable& group) {
    // Passes a copy so that the reference can still be returned; if the group is already disposed,
    // the returned subscription is too.
    group.Add(subscription);
    return subscription;
}

}  // namespace platform
