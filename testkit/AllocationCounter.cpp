/*
 * Replaces the global allocation operators for the whole program that links it, so that ordinary
 * new expressions are counted. The operators raise a per-thread counter, and an AllocationCounter
 * remembers its value at a starting point and reports the difference.
 */
#include "testkit/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Each thread has its own count, so no locking is needed and other threads' allocations do not
// show. It counts calls, not bytes, and deletes do not lower it.
thread_local int64_t g_allocations = 0;

void* CountedAlloc(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure below, while operator new must
    // return a non-null pointer for size zero.
    if (size == 0) size = 1;
    void* p = std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: size 20 with
    // alignment 16 gives 35 / 16 * 16 = 32. Size zero stays zero, hence the next check.
    size = (size + a - 1) / a * a;
    if (size == 0) size = a;
    void* p = std::aligned_alloc(a, size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
// The exception must be caught here, because letting it leave a noexcept function would end the
// program. The attempt is counted even when null is returned.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
// free releases memory from both malloc and aligned_alloc, so every delete form can ignore the
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace testkit {

AllocationCounter::AllocationCounter() : start_(g_allocations) {}
AllocationCounter::~AllocationCounter() = default;
// Must be called on the thread that built or last reset the counter; on another thread the
// subtraction would mix two unrelated counts.
int64_t AllocationCounter::Allocations() const { return g_allocations - start_; }
void AllocationCounter::Reset() { start_ = g_allocations; }

}  // namespace testkit
