#pragma once
// Makes sure the field has a move: rearranges (and while baking repaints) available chips so
// that one swap makes a line of three. Also removes every move from the field, to force a shuffle.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/Side.h"
#include "platform/loop/Routine.h"

namespace game {

class AChip;
class Match3SwapRule;
class Slot;

class MoveMolder {
public:
    // Attempts of TryCreateMove before it gives up.
    static constexpr int32_t CreateAttempts = 36;
    // Rounds of ClearMoves before it asks for the shuffle anyway.
    static constexpr int32_t ClearRounds = 100;
    // Chips a single moulded move may repaint.
    static constexpr int32_t MaxRepaints = 2;

    explicit MoveMolder(Match3SwapRule* rule);

    void AllowRepaint(bool allowed) { _isRepaintAllowed = allowed; }
    bool IsRepaintAllowed() const { return _isRepaintAllowed; }
    // Finds the moves and, when there are none, tries to create one.
    bool TryMoldAtLeastOneMove();
    // Up to CreateAttempts attempts to create a move; true once the field has one.
    bool TryCreateMove();
    // Moves the slot's chip (or one of a colour the baker holds) so that a swap from the slot
    // completes a line of three.
    bool TryCreateMoveIn(Slot* slot);
    // The move from `from` towards `side` whose line is the neighbour's two neighbours on
    // `first` and `second`.
    bool TryCreateMoveBetween(Slot* from, Side side, Side first, Side second);
    // Gathers chips of swapFrom's colour into the affected slots, so that swapping swapFrom's
    // chip towards `side` makes the line; every exchange is undone on failure.
    bool TryCreateMove(Slot* swapFrom, Side side, const std::vector<Slot*>& affectedSlots);
    // Repaints one chip of the most numerous other colour into `toColor`; none when there is none.
    AChip* RepaintMostNumerous(ItemColor toColor);
    // Removes the field's moves, then sets the rule's mode to Shuffle.
    platform::Routine ClearMoves();

private:
    bool TrySwapToCreateMove();
    // One pass of ClearMoves over the moves found.
    void ClearMovesRound();

    Match3SwapRule* _rule = nullptr;
    bool _isRepaintAllowed = false;
};

}  // namespace game
