/*
 * Turns delays, predicates and timeouts into entries of one list that the scheduler walks in the
 * update phase. The waiting functions queue a pending state with ScheduleWait and hook it to the
 * token, so a task ends either in the scheduler's pass or inline from Cancel. CancelAfter puts an
 * action in the same list instead of a state. The combinators need no frame of their own: they
 * hang callbacks on their input states and finish a result state from the last or the first of
 * them.
 */
#include "platform/tasks/Async.h"

#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"

namespace platform {

namespace {

// The waits of tasks, in the order they were made.
class TaskScheduler final : public IFrameService {
public:
    // An entry carries either a state to finish or an action to run; one with neither is spent and
    // is erased at the end of the pass.
    struct Wait {
        Ref<detail::TaskState<void>> state;
        std::function<bool()> ready;
        std::function<void()> action;  // run instead of finishing a state (CancelAfter)
        int64_t dueUs;
        int64_t readyFrame;
        bool unscaled;
    };

    TaskScheduler() : runtime_(&Runtime::Current()) {
        waits_.reserve(128);
        runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Tasks);
    }
    ~TaskScheduler() override {
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
    }
    static TaskScheduler& Get() { return StaticState<TaskScheduler>::Get(); }

    void Add(Wait w) {
        // Replaces the 0 that callers pass: a wait added in frame 10 can finish in frame 11 at the
        // earliest, even if its due time has passed.
        w.readyFrame = runtime_->FrameCount() + 1;
        waits_.push_back(std::move(w));
    }
    const Runtime& runtime() const { return *runtime_; }

    void OnFramePhase(FramePhase) override {
        const int64_t frame = runtime_->FrameCount();
        bool any = false;
        // Waits added by continuations are appended and wait for their own next frame.
        for (size_t i = 0; i < waits_.size(); ++i) {
            Wait& w = waits_[i];
            if (w.state && w.state->Done()) {  // cancelled meanwhile
                w.state.reset();
                any = true;
                continue;
            }
            if (!w.state && !w.action) continue;
            if (frame < w.readyFrame) continue;
            // Each wait is held against the clock its due time was taken from. Delay(250) made at
            // 2,000,000 us is due at 2,250,000: a pass at 2,249,000 leaves it, and the first one
            // at or past the due time finishes it.
            const int64_t now = w.unscaled ? runtime_->UnscaledTimeUs() : runtime_->TimeUs();
            if (now < w.dueUs) continue;
            bool ready = true;
            if (w.ready) {
                try {
                    ready = w.ready();
                } catch (...) {
                    if (w.state) w.state->Fail(std::current_exception());
                    Ref<detail::TaskState<void>> st = std::move(waits_[i].state);
                    waits_[i].ready = nullptr;
                    any = true;
                    if (st) st->Finish();
                    continue;
                }
            }
            if (!ready) continue;
            any = true;
            // The entry is emptied before anything runs, because the action or a continuation may
            // add waits and move the vector's storage; from here on only the locals are used.
            Ref<detail::TaskState<void>> st = std::move(waits_[i].state);
            std::function<void()> action = std::move(waits_[i].action);
            waits_[i].ready = nullptr;
            waits_[i].action = nullptr;
            if (action) Guarded(action);
            if (st && !st->Done()) {
                st->status = TaskStatus::Succeeded;
                st->Finish();
            }
        }
        // Erasing after the loop keeps the indices valid during the pass and the remaining waits
        // in order.
        if (any) std::erase_if(waits_, [](const Wait& w) { return !w.state && !w.action; });
    }

private:
    Runtime* runtime_;
    std::vector<Wait> waits_;
};

// Widened before multiplying: 3,000,000 ms is 3,000,000,000 us, which does not fit in int32_t.
int64_t MsToUs(int32_t ms) { return static_cast<int64_t>(ms) * 1000; }

}  // namespace

namespace Async {
namespace detail {
using platform::detail::TaskState;
using platform::detail::TaskStateBase;

void ScheduleWait(const Ref<TaskState<void>>& state, std::function<bool()> ready, int64_t dueUs, bool unscaled) {
    TaskScheduler::Get().Add({state, std::move(ready), nullptr, dueUs, 0, unscaled});
}

void CancelOnToken(const Ref<TaskState<void>>& state, const CancellationToken& token) {
    if (!token.CanBeCanceled()) return;
    // Weak, because the callback stays with the token's state and would otherwise keep a finished
    // task's state alive as long as the token.
    WeakRef<TaskState<void>> weak = state;
    token.Register([weak] {
        Ref<TaskState<void>> s = weak.lock();
        if (!s || s->Done()) return;
        s->status = TaskStatus::Canceled;
        s->error = std::make_exception_ptr(OperationCanceledError("A task was canceled."));
        // The awaiting code resumes inside Cancel, not in the update phase; the scheduler drops
        // the entry on a later pass.
        s->Finish();
    });
}

}  // namespace detail

namespace {
Task<void> Scheduled(std::function<bool()> ready, int64_t dueUs, bool unscaled, const CancellationToken& token) {
    auto state = MakeRef<detail::TaskState<void>>();
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    detail::ScheduleWait(state, std::move(ready), dueUs, unscaled);
    detail::CancelOnToken(state, token);
    return Task<void>(state);
}
}  // namespace

Task<void> Delay(int32_t ms, bool ignoreTimeScale, CancellationToken token) {
    if (ms < 0) throw ArgumentOutOfRangeError("millisecondsDelay");
    const Runtime& rt = Runtime::Current();
    const int64_t base = ignoreTimeScale ? rt.UnscaledTimeUs() : rt.TimeUs();
    return Scheduled(nullptr, base + MsToUs(ms), ignoreTimeScale, token);
}

Task<void> NextFrame(CancellationToken token) { return Scheduled(nullptr, 0, false, token); }

Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    if (!predicate) throw ArgumentNullError("predicate");
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    // This first call runs in the caller, so an exception thrown here leaves WaitUntil itself and
    // no task is made.
    if (predicate()) return Task<void>::CompletedTask();
    return Scheduled(std::move(predicate), 0, false, token);
}

Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    // Checked here because the wrapping lambda is never empty, so WaitUntil could not notice a
    // missing predicate.
    if (!predicate) throw ArgumentNullError("predicate");
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

Task<void> ToTask(const Ref<AsyncOperation>& op) {
    if (!op || op->isDone()) return Task<void>::CompletedTask();
    auto state = MakeRef<detail::TaskState<void>>();
    op->completed += [state](AsyncOperation&) {
        if (state->Done()) return;
        state->status = TaskStatus::Succeeded;
        state->Finish();
    };
    return Task<void>(state);
}

}  // namespace Async

void CancellationTokenSource::CancelAfter(int32_t ms) {
    if (ms < 0) throw ArgumentOutOfRangeError("millisecondsDelay");
    WeakRef<detail::CancellationState> weak = state_;
    const int64_t due = Runtime::Current().UnscaledTimeUs() + MsToUs(ms);
    // Each call queues its own timer and replaces none: after CancelAfter(5000) and
    // CancelAfter(1000) the shorter one cancels, and the other finds the state already cancelled.
    // The weak reference lets the source go before the timer fires.
    TaskScheduler::Get().Add({nullptr, nullptr,
                              [weak] {
                                  if (auto s = weak.lock()) s->Cancel();
                              },
                              due, 0, true});
}

namespace Async {

namespace detail {

Task<void> WhenAllStates(std::vector<Ref<TaskStateBase>> states) {
    auto result = MakeRef<TaskState<void>>();
    struct Join {
        size_t left;
        std::vector<Ref<TaskStateBase>> inputs;
    };
    auto join = MakeRef<Join>(Join{states.size(), states});
    auto finish = [result, join] {
        // Every input counts as observed, so faults beyond the one passed on are not logged when
        // their states go.
        for (const auto& s : join->inputs) {
            s->observed = true;
        }
        // Faults are looked for first: with inputs cancelled, faulted, succeeded the result takes
        // the fault, though the cancellation comes earlier.
        for (const auto& s : join->inputs)
            if (s->status == TaskStatus::Faulted) {
                result->Fail(s->error);
                result->Finish();
                return;
            }
        for (const auto& s : join->inputs)
            if (s->status == TaskStatus::Canceled) {
                result->Fail(s->error);
                result->Finish();
                return;
            }
        result->status = TaskStatus::Succeeded;
        result->Finish();
    };
    if (states.empty()) {
        finish();
        return Task<void>(result);
    }
    // OnDone runs the callback at once for a finished input. The count starts at the full number,
    // so with three inputs finish runs on the third callback, possibly inside this loop.
    for (const auto& s : states)
        s->OnDone([join, finish] {
            if (--join->left == 0) finish();
        });
    return Task<void>(result);
}

Task<int32_t> WhenAnyStates(std::vector<Ref<TaskStateBase>> states) {
    if (states.empty()) throw ArgumentError("tasks", "The tasks argument contains no tasks.");
    auto result = MakeRef<TaskState<int32_t>>();
    // Only the deciding input is marked observed; a loser that faults and is seen by nobody else
    // is logged on release.
    auto decide = [result](int32_t index, const Ref<TaskStateBase>& s) {
        if (result->Done()) return;
        if (s->status == TaskStatus::Succeeded) {
            result->value = index;
            result->status = TaskStatus::Succeeded;
        } else {
            s->observed = true;
            result->Fail(s->error);
        }
        result->Finish();
    };
    // Already finished inputs win in argument order.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]->Done()) {
            decide(static_cast<int32_t>(i), states[i]);
            return Task<int32_t>(result);
        }
    for (size_t i = 0; i < states.size(); ++i) {
        // The callback is stored in the very state it refers to, so a strong reference would make
        // that state keep itself alive.
        WeakRef<TaskStateBase> weak = states[i];
        states[i]->OnDone([decide, weak, i] {
            if (auto s = weak.lock()) decide(static_cast<int32_t>(i), s);
        });
    }
    return Task<int32_t>(result);
}

}  // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::vector<Ref<detail::TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const auto& t : tasks) states.emplace_back(t.StateRef());
    return detail::WhenAllStates(std::move(states));
}

Task<int32_t> WhenAny(std::vector<Task<void>> tasks) {
    std::vector<Ref<detail::TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const auto& t : tasks) states.emplace_back(t.StateRef());
    return detail::WhenAnyStates(std::move(states));
}

}  // namespace Async
}  // namespace platform
