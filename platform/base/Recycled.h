#pragma once
// Memory for small objects that are made and dropped every few frames (tweens, destroy stages,
// timelines): freed blocks go on a free list by size and the next object of that size takes one,
// so that a steady stream of them allocates nothing once warm. Main thread only. Blocks are
// never given back; under the address sanitizer every block is its own, so that use after
// release is still caught.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

// False under the address sanitizer, where each block is its own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecyclesMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecyclesMemory = false;
#else
inline constexpr bool kRecyclesMemory = true;
#endif
#else
inline constexpr bool kRecyclesMemory = true;
#endif

void* RecycledAllocate(std::size_t bytes);
void RecycledFree(void* block, std::size_t bytes) noexcept;

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(RecycledAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { RecycledFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

// MakeRef, in recycled memory.
template <class T, class... Args>
Ref<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

// A vector borrowed for one pass and handed back, empty but with its room, when the pass ends;
// a pass that starts while another holds it gets one of its own. Main thread only.
template <class T>
class ScratchVector {
public:
    ScratchVector() : items_(std::move(Spare())) { items_.clear(); }
    ~ScratchVector() {
        items_.clear();
        if (items_.capacity() > Spare().capacity()) Spare() = std::move(items_);
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() noexcept { return items_; }
    std::vector<T>* operator->() noexcept { return &items_; }

private:
    // Never destroyed: a pass may end during the exit.
    static std::vector<T>& Spare() {
        static std::vector<T>* spare = new std::vector<T>();
        return *spare;
    }
    std::vector<T> items_;
};

}  // namespace platform
