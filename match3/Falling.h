#pragma once
// The match-3 gravity controller: the chips in motion, the cells whose gravity is held, the
// cells waiting to be refilled, and the questions about which chip comes into a cell next:
// straight from above, through a teleport, or diagonally from a neighbour. Generators make new
// chips when their cell is asked for one. One per match-3 rule, stepped at every fixed step.

#include <array>
#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "board/contents/FieldGravity.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/M3IsoList.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class ALiveContent;
class AObject;
class BaseGenerator;
class LevelRule;
class FallPortal;

class Falling : public FieldGravity {
public:
    using LockReason = game::LockReason;

    // Without a rule nothing is gathered at the level start and nothing counts as destroying.
    Falling() = default;
    explicit Falling(LevelRule* rule);

    // Worked through and emptied at the controller's next fixed step; duplicates stay.
    std::vector<platform::Handle<Slot>> SlotsToFill;
    // The chips whose movers the controller steps, each held once; at a fixed step the last
    // one added moves first.
    M3IsoAssocList<platform::Handle<AChip>> FallingChips;

    // At the level start: gathers generators and teleports, lets the generators make their
    // chips, then lets every chip on a cell with gravity fall.
    void Initialize();
    // One fixed step: the falling chips move, then every queued cell is offered a chip.
    void Update();
    // Frame waits (PlayingMode::Gravity, never a mode change) until the field is quiet; then
    // OnAllChipsFall and the teleports' event.
    platform::Routine ProcessGravity();
    // Something falls, is locked, is being destroyed or waits to be filled.
    bool IsFieldActive();
    // Empties the moving, locked and waiting sets; the field is being reset.
    void OnKill();

    void QueueToFill(Slot* slot) override;
    // A dying chip is logged and added all the same.
    void AddFalling(AChip* chip) override;
    void RemoveFalling(AChip* chip) override;
    // The chip that would fall into the cell next, or none. Asking may make a generator
    // create its chip, and registers the cell with a locked cell above it.
    AChip* FindIncomingChip(Slot* slot) override;
    // The diagonal neighbours the cell's content may fall into, the last used side last.
    FallSlots GetOrderedDiagonalOutcoming(Slot* slot) override;

    // A cell's first lock puts it in the locked set; its last release queues it and the cells
    // that waited for it.
    void AddContentToGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker);
    void RemoveContentFromGravityLocker(Slot* slot, LockReason reason, ALiveContent* locker);
    // Holds or frees a slot through the session's gravity, or on the slot alone outside a
    // match-3 session (tests, the editor). Nothing for no slot.
    static void Hold(Falling* falling, Slot* slot, LockReason reason, ALiveContent* locker);
    static void Release(Falling* falling, Slot* slot, LockReason reason, ALiveContent* locker);
    // The controller of the session the owner plays in: none outside a match-3 session.
    static Falling* Of(AObject& owner);
    // The same with the session the owner belongs to.
    static void Hold(AObject& owner, Slot* slot, LockReason reason, ALiveContent* locker);
    static void Release(AObject& owner, Slot* slot, LockReason reason, ALiveContent* locker);

private:
    // At most four diagonal neighbours; held by value so nested searches share nothing.
    using SlotList = FallSlots;

    bool _hasFalling() const { return FallingChips.Count() > 0; }
    bool _hasLockedSlots();
    bool _hasDestroyings();
    bool _hasSlotsToFill() const { return !SlotsToFill.empty(); }

    void TryFillIn(Slot* slot);
    AChip* TryGetChip(Slot* slot);
    Slot* GetStrightIncomeFor(Slot* slot);
    SlotList GetOrderedDiagonalIncoming(Slot* slot);
    SlotList OrderedDiagonalOutcoming(Slot* slot);
    // `budget` bounds the walk: a layout whose fall directions form a loop would never end it.
    AChip* FindIncomingChipWithin(Slot* slot, int32_t& budget);
    AChip* FindStrightIncoming(Slot* slot, bool& waiting, int32_t& budget);
    AChip* FindDiagonalIncoming(Slot* slot, int32_t& budget);

    std::vector<platform::Handle<Slot>> _lockedSlots;
    std::vector<platform::Handle<BaseGenerator>> _generators;
    std::vector<platform::Handle<FallPortal>> _teleports;
    platform::Handle<LevelRule> _rule;
    // Reused by the gathering at the level start.
    std::vector<BaseGenerator*> _foundGenerators;
    std::vector<FallPortal*> _foundTeleports;
};

}  // namespace game
