#pragma once
// An operation that finishes in a later frame (scene loads, content loads): progress, a done
// flag and a completion event raised once, on the main thread. Routines yield it; tasks await it.

#include <coroutine>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation();

    bool isDone() const noexcept { return done_; }
    float progress() const noexcept { return progress_; }
    bool allowSceneActivation() const noexcept { return allowActivation_; }
    void set_allowSceneActivation(bool v) noexcept { allowActivation_ = v; }
    int priority() const noexcept { return priority_; }
    void set_priority(int v) noexcept { priority_ = v; }

    // Raised once when the operation completes; a handler added afterwards runs at once.
    Event<AsyncOperation&> completed;
    void OnCompleted(const Delegate<void(AsyncOperation&)>& handler);

    // A coroutine resumed after `completed` is raised.
    void AddAwaiter(std::coroutine_handle<> h) { awaiters_.push_back(h); }
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // For the module that drives the operation.
    void SetProgress(float p) noexcept { progress_ = p; }
    // Marks done, progress 1, raises completed (a handler's exception is logged).
    void Complete();

private:
    std::vector<std::coroutine_handle<>> awaiters_;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int priority_ = 0;
};

// `co_await op` in a task: resumes inline when the operation completes.
struct AsyncOperationAwaiter {
    Ref<AsyncOperation> op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(std::coroutine_handle<> h) { op->AddAwaiter(h); }
    void await_resume() const noexcept {}
};
inline AsyncOperationAwaiter operator co_await(const Ref<AsyncOperation>& op) { return {op}; }

}  // namespace platform
