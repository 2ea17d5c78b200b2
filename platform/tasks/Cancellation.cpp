/*
 * Cancels a shared state once and runs the callbacks registered through its tokens.
 */
#include "platform/tasks/Cancellation.h"

#include "platform/base/Exception.h"
#include "platform/loop/Guarded.h"

namespace platform {

void detail::CancellationState::Cancel() {
    if (cancelled) return;
    cancelled = true;
    // Taken out before any runs, so a callback may register or dispose without disturbing this
    // loop; disposing one that is still waiting its turn no longer stops it.
    auto list = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, fn] : list) Guarded(fn);
}

void CancellationTokenRegistration::Dispose() {
    if (auto s = state_.lock()) std::erase_if(s->callbacks, [this](const auto& p) { return p.first == id_; });
    state_.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError("The operation was canceled.");
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    if (state_->cancelled) {
        Guarded(callback);
        return {};
    }
    // Ids start at 1, so the 0 of an empty registration matches no callback.
    const uint64_t id = ++state_->nextId;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationTokenRegistration(state_, id);
}

}  // namespace platform
