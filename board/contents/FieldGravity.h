#pragma once
// What the board's contents and cells ask of the session's gravity controller: chips starting
// and ending a fall, cells to refill, and which chip comes into a cell next. The match-3 rule's
// controller implements it; merge sessions have none.

#include <vector>

#include "board/Fwd.h"

namespace game {

class AChip;

class FieldGravity {
public:
    virtual ~FieldGravity() = default;

    virtual void QueueToFill(Slot* slot) = 0;
    virtual void AddFalling(AChip* chip) = 0;
    virtual void RemoveFalling(AChip* chip) = 0;
    // The chip that would fall into the cell next, or none; asking may make a generator create it.
    virtual AChip* FindIncomingChip(Slot* slot) = 0;
    // The diagonal neighbours the cell's content may fall into, the last used side last.
    virtual std::vector<Slot*> GetOrderedDiagonalOutcoming(Slot* slot) = 0;
};

}  // namespace game
