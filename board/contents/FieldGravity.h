#pragma once
// What the board's contents and cells ask of the session's gravity controller: chips starting
// and ending a fall, cells to refill, and which chip comes into a cell next. The match-3 rule's
// controller implements it; merge sessions have none.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/Fwd.h"

namespace game {

class AChip;

// A few cells in order, held by value so that asking for them allocates nothing; a cell beyond
// the room is dropped.
struct FallSlots {
    std::array<Slot*, 4> items{};
    int32_t count = 0;
    void PushFront(Slot* slot) {
        if (count == static_cast<int32_t>(items.size())) return;
        for (int32_t i = count; i > 0; --i) items[static_cast<std::size_t>(i)] = items[static_cast<std::size_t>(i - 1)];
        items[0] = slot;
        ++count;
    }
    void PushBack(Slot* slot) {
        if (count == static_cast<int32_t>(items.size())) return;
        items[static_cast<std::size_t>(count++)] = slot;
    }
    Slot* const* begin() const { return items.data(); }
    Slot* const* end() const { return items.data() + count; }
};

class FieldGravity {
public:
    virtual ~FieldGravity() = default;

    virtual void QueueToFill(Slot* slot) = 0;
    virtual void AddFalling(AChip* chip) = 0;
    virtual void RemoveFalling(AChip* chip) = 0;
    // The chip that would fall into the cell next, or none; asking may make a generator create it.
    virtual AChip* FindIncomingChip(Slot* slot) = 0;
    // The diagonal neighbours the cell's content may fall into, the last used side last.
    virtual FallSlots GetOrderedDiagonalOutcoming(Slot* slot) = 0;
};

}  // namespace game
