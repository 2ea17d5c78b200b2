#pragma once
// Waits for tasks, run by the frame loop's update phase (after routines): delays on scaled or
// unscaled virtual time, the next frame, a predicate asked once per frame, and the combinators.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/loop/AsyncOperation.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace platform {
// Task waits live in Async:: (Async::Delay, Async::WhenAny…) beside the routine wait records.
namespace Async {

// Completes after `ms` milliseconds (0 = the next frame); cancelled through the token.
Task<void> Delay(int32_t ms, bool ignoreTimeScale = false, CancellationToken token = {});
Task<void> NextFrame(CancellationToken token = {});
// Asked at once, then once per frame in the update phase.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
// Completes when the operation does.
Task<void> ToTask(const Ref<AsyncOperation>& op);

namespace detail {
// Schedules `state` to finish when `ready` holds, checked in the update phase from the next
// frame on; `ready` null = the next frame.
void ScheduleWait(const Ref<platform::detail::TaskState<void>>& state, std::function<bool()> ready, int64_t dueUs, bool unscaled);
void CancelOnToken(const Ref<platform::detail::TaskState<void>>& state, const CancellationToken& token);
}  // namespace detail

// Completes when every task has; faults with the first fault in argument order.
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class... T>
Task<void> WhenAll(Task<T>... tasks);

// The index of the first task to finish (ties in argument order); a faulted winner faults the
// race with its exception. Losers keep running.
Task<int32_t> WhenAny(std::vector<Task<void>> tasks);
template <class... T>
Task<int32_t> WhenAny(Task<T>... tasks);

// ---- templates ----

namespace detail {
Task<void> WhenAllStates(std::vector<Ref<platform::detail::TaskStateBase>> states);
Task<int32_t> WhenAnyStates(std::vector<Ref<platform::detail::TaskStateBase>> states);
}  // namespace detail

template <class... T>
Task<void> WhenAll(Task<T>... tasks) {
    return detail::WhenAllStates({Ref<platform::detail::TaskStateBase>(tasks.StateRef())...});
}

template <class... T>
Task<int32_t> WhenAny(Task<T>... tasks) {
    return detail::WhenAnyStates({Ref<platform::detail::TaskStateBase>(tasks.StateRef())...});
}

}  // namespace Async
}  // namespace platform
