#pragma once
// Reuses coroutine frames by size class so starting and ending routines and tasks in steady
// state does not reach the heap. Main thread only, like everything that creates frames.

#include <cstddef>

namespace platform::FramePool {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

}  // namespace platform::FramePool
