/*
 * Holds the shared state's transitions, the registry of live coroutine frames and the ready-made
 * tasks. Fail records an outcome, Finish announces it, and the observed flag decides whether a
 * fault is still logged when the state is released.
 */
#include "platform/tasks/Task.h"

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"

namespace platform::detail {

namespace {
void LogFault(const std::exception_ptr& e) { LogExceptionPtr(e); }
}  // namespace

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed && error) LogFault(error);
}

void TaskStateBase::Fail(std::exception_ptr e) {
    try {
        // Rethrowing is how the type of the stored exception is found, so e must not be null.
        // Waiters are not told here; that is left to Finish.
        std::rethrow_exception(e);
    } catch (const OperationCanceledError&) {
        status = TaskStatus::Canceled;
    } catch (...) {
        status = TaskStatus::Faulted;
    }
    error = std::move(e);
    if (forgotten && status == TaskStatus::Faulted) {
        // Marked observed so that the destructor does not log the same fault again.
        observed = true;
        LogFault(error);
    }
}

void TaskStateBase::Forget() {
    forgotten = true;
    if (status == TaskStatus::Faulted && !observed) {
        observed = true;
        LogFault(error);
    }
}

void TaskStateBase::Finish() {
    // Handles and callbacks are taken out of the state before they run, so none runs twice.
    // Awaiters resume in the order they began waiting, and the callbacks follow.
    if (std::coroutine_handle<> h = std::exchange(awaiter, {})) h.resume();
    for (std::coroutine_handle<> h : std::exchange(moreAwaiters, {})) h.resume();
    if (callbacks.empty()) return;
    std::vector<std::function<void()>> list = std::move(callbacks);
    callbacks.clear();
    for (auto& fn : list) Guarded(fn);
}

void TaskStateBase::OnDone(std::function<void()> fn) {
    if (Done()) {
        Guarded(fn);
        return;
    }
    callbacks.push_back(std::move(fn));
}

void TaskStateBase::AddAwaiter(std::coroutine_handle<> h) {
    if (!awaiter)
        awaiter = h;
    else
        moreAwaiters.push_back(h);
}

void TaskStateBase::Rethrow() {
    observed = true;
    if (error) std::rethrow_exception(error);
}

TaskFrames::~TaskFrames() {
    // Taken off first: while this resets, the frames cannot reach the registry to leave it.
    while (!frames_.empty()) {
        const Entry e = frames_.back();
        frames_.pop_back();
        *e.slot = UINT32_MAX;
        e.handle.destroy();
    }
}

uint32_t TaskFrames::Add(std::coroutine_handle<> h, uint32_t* slot) {
    frames_.push_back({h, slot});
    return static_cast<uint32_t>(frames_.size() - 1);
}

void TaskFrames::Remove(uint32_t index) noexcept {
    // The registry's destructor writes UINT32_MAX into a frame's slot before destroying it, so
    // that frame's own Remove call stops here.
    if (index >= frames_.size()) return;
    // The last entry fills the gap: removing index 0 from A, B, C puts C at 0 and sets its slot to
    // 0, leaving C, B.
    frames_[index] = frames_.back();
    *frames_[index].slot = index;
    frames_.pop_back();
}

TaskFrames& TaskFrames::Get() { return StaticState<TaskFrames>::Get(); }
bool TaskFrames::Exists() noexcept { return StaticState<TaskFrames>::Exists(); }

}  // namespace platform::detail

namespace platform {

Task<void> Task<void>::CompletedTask() {
    auto s = MakeRef<State>();
    s->status = TaskStatus::Succeeded;
    return Task(s);
}

Task<void> Task<void>::FromException(std::exception_ptr e) {
    auto s = MakeRef<State>();
    s->Fail(std::move(e));
    return Task(s);
}

Task<void> Task<void>::FromCanceled() {
    auto s = MakeRef<State>();
    s->status = TaskStatus::Canceled;
    s->error = std::make_exception_ptr(OperationCanceledError("A task was canceled."));
    return Task(s);
}

}  // namespace platform
