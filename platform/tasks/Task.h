/*
 * Builds coroutine tasks around one reference-counted state that the coroutine's promise, the Task
 * handles and a completion source share. Calling a task coroutine registers its frame, creates the
 * Task and runs the body up to its first pending await. Returning or throwing only records the
 * outcome; at the final suspend the frame is destroyed, and then Finish resumes the awaiters.
 * TaskCompletionSource takes the same path by hand: outcome first, then Finish. Nothing here
 * locks, so a state has to be awaited and completed on one thread.
 */
#pragma once
// Asynchronous tasks as C++20 coroutines, started eagerly like C# async methods:
//
//     Task<int> LoadCount() { co_await Delay(100); co_return 3; }
//
// Continuations run inline when a task completes; timers complete in the update phase.
// A fault rethrows to the awaiter; OperationCanceledError makes the task cancelled. A fault
// nobody observes (no await, no Result, not a WhenAll input) is logged when the task is let go;
// Forget() logs a fault as soon as it happens.

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/loop/FramePool.h"

namespace platform {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

// Completing takes two steps: the status with its value or error is set first, then Finish is
// called, because the code it resumes reads them at once.
struct TaskStateBase {
    TaskStatus status = TaskStatus::Pending;
    // Set for a cancelled task as well as a faulted one; Rethrow works from it.
    std::exception_ptr error;
    bool observed = false;
    bool forgotten = false;
    // The first awaiter is held here, so a task awaited once needs no vector storage; further ones
    // go to moreAwaiters.
    std::coroutine_handle<> awaiter;
    std::vector<std::coroutine_handle<>> moreAwaiters;
    std::vector<std::function<void()>> callbacks;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    bool Done() const noexcept { return status != TaskStatus::Pending; }
    // Runs the awaiter and the callbacks, inline.
    void Finish();
    void Fail(std::exception_ptr e);
    void OnDone(std::function<void()> fn);
    void AddAwaiter(std::coroutine_handle<> h);
    // Nobody will await: a fault is logged as soon as it is known.
    void Forget();
    // Throws the fault or the cancellation, and marks it observed.
    void Rethrow();
};

template <class T>
struct TaskState : TaskStateBase {
    // Empty until a result is stored, so T needs no default constructor.
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
// Every task frame of the runtime. A task waiting for something that can no longer happen
// stays suspended (as a C# task would, until collected); these are freed when the runtime ends.
class TaskFrames {
public:
    TaskFrames() { frames_.reserve(64); }
    ~TaskFrames();
    static TaskFrames& Get();
    static bool Exists() noexcept;
    // The slot points at the index kept in the frame's promise. It must stay valid while the frame
    // is registered, since removing another frame may rewrite it.
    uint32_t Add(std::coroutine_handle<> h, uint32_t* slot);
    void Remove(uint32_t index) noexcept;

private:
    struct Entry {
        std::coroutine_handle<> handle;
        uint32_t* slot;
    };
    std::vector<Entry> frames_;
};

template <class T>
struct TaskPromiseBase {
    Ref<TaskState<T>> state = MakeRef<TaskState<T>>();
    uint32_t frameIndex = 0;
    bool registered = false;

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Exists is asked first, so a frame destroyed after the registry is gone does not call
        // Get.
        if (registered && TaskFrames::Exists()) TaskFrames::Get().Remove(frameIndex);
    }
    template <class P>
    void Register(P& promise) {
        // The registry keeps the address of frameIndex, which holds because the promise stays in
        // its frame and cannot be copied.
        frameIndex = TaskFrames::Get().Add(std::coroutine_handle<P>::from_promise(promise), &frameIndex);
        registered = true;
    }

    // The body starts inside the call, so the Task the caller receives may already be complete.
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            // Destroying the frame frees the promise and this awaiter, so the state is moved into
            // a local first. That local also keeps the state alive through Finish when a
            // continuation drops the last Task.
            Ref<TaskState<T>> st = std::move(h.promise().state);
            h.destroy();
            st->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->Fail(std::current_exception()); }

    static void* operator new(std::size_t n) { return FramePool::Allocate(n); }
    static void operator delete(void* p, std::size_t n) noexcept { FramePool::Free(p, n); }
};
}  // namespace detail

template <class T>
class Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() {
            this->Register(*this);
            return Task(this->state);
        }
        template <class U>
        void return_value(U&& v) {
            // The awaiter is not resumed here but at the final suspend, after the body's locals
            // are destroyed.
            this->state->value.emplace(std::forward<U>(v));
            this->state->status = TaskStatus::Succeeded;
        }
    };

    Task() = default;
    explicit Task(Ref<State> s) : state_(std::move(s)) {}

    TaskStatus Status() const noexcept { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return state_ && state_->Done(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }
    bool IsValid() const noexcept { return static_cast<bool>(state_); }
    // The result; rethrows a fault; InvalidOperationError while pending (nothing can block).
    const T& Result() const {
        Check();
        // Comes before the value is read, since a faulted or cancelled task may have none. The
        // returned reference points into the shared state, so it lasts only while a Task or
        // another holder keeps that state.
        state_->Rethrow();
        return *state_->value;
    }
    // The fault, or null.
    std::exception_ptr Exception() const noexcept { return state_ ? state_->error : nullptr; }
    void Forget() const;

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const { state_->AddAwaiter(h); }
    T await_resume() const {
        state_->Rethrow();
        return *state_->value;  // a copy: several may await one task
    }

    static Task FromResult(T v) {
        auto s = MakeRef<State>();
        s->value.emplace(std::move(v));
        s->status = TaskStatus::Succeeded;
        return Task(s);
    }

    const Ref<State>& StateRef() const noexcept { return state_; }

private:
    void Check() const {
        if (!state_) throw InvalidOperationError("The task is not set.");
        if (!state_->Done()) throw InvalidOperationError("The task has not completed; results cannot be waited for.");
    }
    Ref<State> state_;
};

template <>
class Task<void> {
public:
    using State = detail::TaskState<void>;

    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() {
            this->Register(*this);
            return Task(this->state);
        }
        void return_void() noexcept { this->state->status = TaskStatus::Succeeded; }
    };

    Task() = default;
    explicit Task(Ref<State> s) : state_(std::move(s)) {}

    TaskStatus Status() const noexcept { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return state_ && state_->Done(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }
    bool IsValid() const noexcept { return static_cast<bool>(state_); }
    void Wait() const {
        if (!state_ || !state_->Done()) throw InvalidOperationError("The task has not completed; it cannot be waited for.");
        state_->Rethrow();
    }
    // Also returns the exception of a cancelled task. Reading it does not mark a fault observed,
    // so the fault can still be logged on release.
    std::exception_ptr Exception() const noexcept { return state_ ? state_->error : nullptr; }
    void Forget() const;

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const { state_->AddAwaiter(h); }
    // Awaiting a cancelled task throws its OperationCanceledError; if the awaiting coroutine lets
    // it out, Fail makes that task cancelled too, so cancellation travels up a chain of awaits.
    void await_resume() const { state_->Rethrow(); }

    static Task CompletedTask();
    static Task FromException(std::exception_ptr e);
    static Task FromCanceled();

    const Ref<State>& StateRef() const noexcept { return state_; }

private:
    Ref<State> state_;
};

template <class T>
void Task<T>::Forget() const {
    if (state_) state_->Forget();
}
// A member of a full specialisation is an ordinary function, so it needs inline to be defined in a
// header.
inline void Task<void>::Forget() const {
    if (state_) state_->Forget();
}

// ---- completion sources ----

template <class T = void>
class TaskCompletionSource {
public:
    // Tasks from GetTask share this one state; the first call to complete it wins, and later
    // TrySet calls return false.
    TaskCompletionSource() : state_(MakeRef<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }

    // A template so that the requires clause can choose: for a void T only the overload without a
    // parameter remains.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->Done()) return false;
        state_->value.emplace(std::move(value));
        state_->status = TaskStatus::Succeeded;
        state_->Finish();
        return true;
    }
    template <class U = T>
        requires std::is_void_v<U>
    bool TrySetResult() {
        if (state_->Done()) return false;
        state_->status = TaskStatus::Succeeded;
        state_->Finish();
        return true;
    }
    template <class... A>
    void SetResult(A&&... value) {
        if (!TrySetResult(std::forward<A>(value)...)) ThrowDone();
    }
    // Fail sorts the exception: an OperationCanceledError leaves the task cancelled, not faulted.
    bool TrySetException(std::exception_ptr e) {
        if (state_->Done()) return false;
        state_->Fail(std::move(e));
        state_->Finish();
        return true;
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) ThrowDone();
    }
    bool TrySetCanceled() {
        if (state_->Done()) return false;
        state_->status = TaskStatus::Canceled;
        // Cancellation needs an exception too: without it Rethrow would return normally and the
        // awaiter would go on to read an empty value.
        state_->error = std::make_exception_ptr(OperationCanceledError("A task was canceled."));
        state_->Finish();
        return true;
    }
    void SetCanceled() {
        if (!TrySetCanceled()) ThrowDone();
    }

private:
    [[noreturn]] static void ThrowDone() {
        throw InvalidOperationError("An attempt was made to transition a task to a final state when it had already completed.");
    }
    Ref<detail::TaskState<T>> state_;
};

}  // namespace platform
