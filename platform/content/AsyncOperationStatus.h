#pragma once
// How a content operation ended.

namespace platform {
enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };
}
