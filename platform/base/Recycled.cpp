#include "platform/base/Recycled.h"

#include <new>

namespace platform {
namespace {

// Blocks in steps of the platform's alignment up to a size beyond the objects kept here; a freed
// block heads its size's list. The lists live for the whole run (an object may go at exit).
constexpr std::size_t kBlockStep = alignof(std::max_align_t);
constexpr std::size_t kBlockClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& FreeBlocks(std::size_t sizeClass) {
    static FreeBlock* lists[kBlockClasses] = {};
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kBlockStep; }

}  // namespace

void* RecycledAllocate(std::size_t bytes) {
    const std::size_t sizeClass = SizeClass(bytes);
    if (!kRecyclesMemory || sizeClass >= kBlockClasses) return ::operator new(bytes);
    FreeBlock*& head = FreeBlocks(sizeClass);
    if (FreeBlock* block = head) {
        head = block->next;
        return block;
    }
    return ::operator new((sizeClass + 1) * kBlockStep);
}

void RecycledFree(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t sizeClass = SizeClass(bytes);
    if (!kRecyclesMemory || sizeClass >= kBlockClasses) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = FreeBlocks(sizeClass);
    head = new (block) FreeBlock{head};
}

}  // namespace platform
