#pragma once
// Lets a task wait for a content load and take its result:
//
//     Ref<Sprite> s = co_await AsyncOperationHandleExtensions::GetAwaiter(handle);

#include <coroutine>
#include <functional>
#include <utility>

#include "platform/base/Ref.h"
#include "platform/content/Content.h"

namespace game {

namespace AsyncOperationHandleExtensions {

// Rethrows the load's error; an InvalidOperationError when it has none (not done, or no cause).
[[noreturn]] void ThrowFailure(const platform::ContentHandleBase& handle);

template <class T>
class AsyncOperationHandleAwaiter {
public:
    explicit AsyncOperationHandleAwaiter(platform::Ref<platform::ContentHandle<T>> handle) : _handle(std::move(handle)) {}

    bool IsCompleted() const noexcept { return _handle->isDone(); }
    void OnCompleted(std::function<void()> continuation) const {
        // Runs at once when the load is already done.
        _handle->OnCompleted([continuation = std::move(continuation)](platform::AsyncOperation&) { continuation(); });
    }
    // The result of a succeeded load; otherwise the load's own error.
    platform::AssetResult<T> GetResult() const {
        if (_handle->Status() == platform::AsyncOperationStatus::Succeeded) return _handle->Result();
        ThrowFailure(*_handle);
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const {
        OnCompleted([h] { h.resume(); });
    }
    platform::AssetResult<T> await_resume() const { return GetResult(); }

private:
    platform::Ref<platform::ContentHandle<T>> _handle;
};

// The untyped form: the result is the handle itself, which the caller casts to its kind.
class UntypedAsyncOperationHandleAwaiter {
public:
    explicit UntypedAsyncOperationHandleAwaiter(platform::Ref<platform::ContentHandleBase> handle)
        : _handle(std::move(handle)) {}

    bool IsCompleted() const noexcept { return _handle->isDone(); }
    void OnCompleted(std::function<void()> continuation) const {
        // Runs at once when the load is already done.
        _handle->OnCompleted([continuation = std::move(continuation)](platform::AsyncOperation&) { continuation(); });
    }
    platform::Ref<platform::ContentHandleBase> GetResult() const {
        if (_handle->Status() == platform::AsyncOperationStatus::Succeeded) return _handle;
        ThrowFailure(*_handle);
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> h) const {
        OnCompleted([h] { h.resume(); });
    }
    platform::Ref<platform::ContentHandleBase> await_resume() const { return GetResult(); }

private:
    platform::Ref<platform::ContentHandleBase> _handle;
};

template <class T>
AsyncOperationHandleAwaiter<T> GetAwaiter(platform::Ref<platform::ContentHandle<T>> handle) {
    return AsyncOperationHandleAwaiter<T>(std::move(handle));
}
inline UntypedAsyncOperationHandleAwaiter GetAwaiter(platform::Ref<platform::ContentHandleBase> handle) {
    return UntypedAsyncOperationHandleAwaiter(std::move(handle));
}

}  // namespace AsyncOperationHandleExtensions

}  // namespace game
