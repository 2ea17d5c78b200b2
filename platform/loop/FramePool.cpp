/*
 * Keeps freed blocks in one linked list per 64-byte size class, so a later frame of similar size
 * takes one back without a heap call.
 */
#include "platform/loop/FramePool.h"

#include <new>

namespace platform::FramePool {

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

// Intentionally leaked: frames may be freed during static destruction.
FreeNode** Heads() {
    static FreeNode** heads = new FreeNode*[kClasses]();
    return heads;
}
}  // namespace

void* Allocate(std::size_t size) {
    // Rounds up: 100 bytes give class 2, a 128-byte block.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) return ::operator new(size);
    FreeNode*& head = Heads()[cls - 1];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(cls * kGranule);
}

void Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    // Must round as Allocate does, with the same size, or the block joins the wrong list.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(p);
        return;
    }
    FreeNode*& head = Heads()[cls - 1];
    auto* n = static_cast<FreeNode*>(p);
    n->next = head;
    head = n;
}

}  // namespace platform::FramePool
