#pragma once
// Cancellation tokens: a source cancels, tokens observe. Callbacks run inline on Cancel, in
// registration order; one registered after cancellation runs at once.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};
}  // namespace detail

class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(WeakRef<detail::CancellationState> s, uint64_t id) : state_(std::move(s)), id_(id) {}
    void Dispose();

private:
    WeakRef<detail::CancellationState> state_;
    uint64_t id_ = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const noexcept { return state_ && state_->cancelled; }
    bool CanBeCanceled() const noexcept { return static_cast<bool>(state_); }
    // OperationCanceledError when cancelled.
    void ThrowIfCancellationRequested() const;
    CancellationTokenRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(Ref<detail::CancellationState> s) : state_(std::move(s)) {}
    Ref<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(MakeRef<detail::CancellationState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const noexcept { return state_->cancelled; }
    void Cancel() { state_->Cancel(); }
    // Cancels after `ms` milliseconds of unscaled virtual time, in the update phase.
    void CancelAfter(int32_t ms);
    void Dispose() {}

private:
    Ref<detail::CancellationState> state_;
};

}  // namespace platform
