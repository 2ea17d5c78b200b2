#pragma once
// The match-3 falling controller as the board core sees it: the set of falling chips, the refill
// queue and the questions about which chip comes into a cell. The rule's own controller steps
// the falling chips and answers the questions.

#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/M3IsoList.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class ALiveContent;

class Falling {
public:
    // Why a cell's gravity is held.
    enum class LockReason : int32_t {
        Swapping = 0,
        PuzzleTarget = 1,
        PuzzleBonus = 2,
        Destroying = 3,
        Matching = 4,
        ContentReplace = 5,
        WaitingForExplode = 6,
        Explosion = 7,
        Teleporting = 8,
        PetMove = 9,
    };
    PLATFORM_NESTED_ENUM(LockReason, Swapping, PuzzleTarget, PuzzleBonus, Destroying, Matching,
                         ContentReplace, WaitingForExplode, Explosion, Teleporting, PetMove)

    virtual ~Falling() = default;
    // Worked through and emptied at the controller's next fixed step; duplicates stay.
    std::vector<platform::Handle<Slot>> SlotsToFill;
    // The chips whose movers the controller steps, each held once; at a fixed step the last
    // one added moves first.
    M3IsoAssocList<platform::Handle<AChip>> FallingChips;

    virtual void QueueToFill(Slot* slot);
    // A dying chip is logged and added all the same.
    virtual void AddFalling(AChip* chip);
    virtual void RemoveFalling(AChip* chip);
    // Least form until the full controller: hold or release a cell's gravity under a reason for
    // a locker; releasing its last lock queues the cell and those waiting on it for refill.
    virtual void AddContentToGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker);
    virtual void RemoveContentFromGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker);
    // The chip that would fall into the cell next, or none.
    virtual AChip* FindIncomingChip(Slot* slot) {
        (void)slot;
        return nullptr;
    }
    // The diagonal neighbours the cell's content may fall into, the last used side last.
    virtual std::vector<Slot*> GetOrderedDiagonalOutcoming(Slot* slot) {
        (void)slot;
        return {};
    }
};

}  // namespace game
