#pragma once
// Lists the player's moves into the session's move queue, best first: swaps that make a match,
// swaps of two specials that mix, swaps that set a special off, and double taps on specials.
// Moves are found by exchanging chips in place and testing the two slots, never on a copy.

#include <vector>

#include "board/engine/Side.h"
#include "match3/rules/Solution.h"

namespace game {

class AChip;
class MatchAnalizer;
class Match3SwapRule;
class Slot;

class MoveAnalizer {
public:
    MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer);
    virtual ~MoveAnalizer() = default;

    // Refills the session's FieldData.Moves from the whole field.
    virtual void FindMoves();
    // The moves that start at the slot towards its right and top neighbours.
    std::vector<Move> FindMovesIn(Slot* slot);
    // The same, appended to `moves`.
    void FindMovesIn(Slot* slot, std::vector<Move>& moves);
    // Whether FindMovesIn would list any move.
    bool HasMovesIn(Slot* slot);
    // The slot's special that goes off by a double tap, as a move onto itself.
    void FindDoubleTap(Slot* slot, std::vector<Move>& moves);
    // Adds the mix move when the two chips are a pair of the rule's mix table.
    bool TryFindMix(std::vector<Move>& moves, Slot* slot, Slot* checkingSlot);
    // The slot's special that goes off by a swap towards `asix`.
    void FindActivationBySwap(Slot* slot, Side asix, std::vector<Move>& moves);

    // Whether FindMoves skips the trial exchange of a pair whose colours surely make no match;
    // off, every pair is tried in full (the reference the skip is checked against).
    bool SkipsSurelyEmptySwaps = true;

    // Neighbour pairs tested by the last FindMoves.
    int32_t PairsTried() const { return _pairsTried; }

private:
    platform::Ref<Solution> SolutionOf(AChip* first, AChip* second);

    static constexpr Side AxisForMovesAnalize[2] = {Side::Right, Side::Top};

    Match3SwapRule* _rule = nullptr;
    MatchAnalizer* _analizer = nullptr;
    std::vector<Move> _buffer;
    std::vector<Move> _probe;
    // Scratch matches of the two cells of the pair under test.
    platform::Ref<Solution> _here;
    platform::Ref<Solution> _there;
    // The Solutions handed to moves, free again once the moves let go of them.
    SolutionPool _solutions;
    int32_t _pairsTried = 0;
};

}  // namespace game
