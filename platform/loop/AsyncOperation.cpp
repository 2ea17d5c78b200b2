/*
 * Ends an operation once: earlier handlers hear of it through the event, awaiting coroutines
 * resume after them.
 */
#include "platform/loop/AsyncOperation.h"

#include <utility>

#include "platform/log/Log.h"

namespace platform {

void AsyncOperation::OnCompleted(const Delegate<void(AsyncOperation&)>& handler) {
    if (done_) {
        handler(*this);
        return;
    }
    completed += handler;
}

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    try {
        completed.Invoke(*this);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    // The list is moved out first, so a resumed coroutine cannot disturb this loop.
    for (std::coroutine_handle<> h : std::exchange(awaiters_, {})) h.resume();
}

}  // namespace platform
