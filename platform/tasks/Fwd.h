#pragma once
// Forward declarations of the tasks module's types.

namespace platform {
template <class T>
class Task;
template <class T>
class TaskCompletionSource;
class CancellationToken;
class CancellationTokenSource;
class CancellationTokenRegistration;
enum class TaskStatus;
}  // namespace platform
