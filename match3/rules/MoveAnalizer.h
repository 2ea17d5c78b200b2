#pragma once
// Lists the player's moves into the session's move queue, best first: swaps that make a match,
// swaps of two specials that mix, swaps that set a special off, and double taps on specials.
// Moves are found by exchanging chips in place and testing the two slots, never on a copy.

#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/Side.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/MatchAnalizer.h"
#include "match3/rules/Solution.h"

namespace game {

class AChip;
class IBomb;
class MatchAnalizer;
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

    // Whether FindMoves judges pairs from the colours alone where it can: it builds the matches
    // of a pair of plain chips from the held grid's colours without a trial exchange, making
    // one only to attach neighbours, and takes each pair's neighbour from the held grid; off,
    // every pair is tried in full from the slots (the reference both are checked against).
    bool SkipsSurelyEmptySwaps = true;

    // Neighbour pairs tested by the last FindMoves.
    int32_t PairsTried() const { return _pairsTried; }

private:
    platform::Ref<Solution> SolutionOf(AChip* first, AChip* second);

    static constexpr Side AxisForMovesAnalize[2] = {Side::Right, Side::Top};

    // What the pairs of a slot read of it, read once a scan of the whole field: nothing changes
    // on the field during one but the trial exchanges, each undone before the next pair.
    struct ScanCell {
        Match3SwapRule::SwapSide swap;
        // The chip on top and its special.
        AChip* top = nullptr;
        const IBomb* bomb = nullptr;
        // The colour of the slot's chip, when it has one.
        bool colored = false;
        ItemColor color = ItemColor::Unknown;
        // The slot's place in the held grid, -1 for none.
        int64_t held = -1;
    };
    static void Read(ScanCell& cell, Slot* slot);
    static void Read(ScanCell& cell, const MatchAnalizer::HeldCell& held);
    // The slot's cell: from the scan's table during a scan, else read afresh into `spare`.
    const ScanCell& CellOf(Slot* slot, ScanCell& spare);
    void FindMovesIn(const ScanCell& here, Side axis, Slot* neighbour, std::vector<Move>& moves);
    // The same for the neighbour's cell, an active slot.
    void FindMovesIn(const ScanCell& here, Side axis, const ScanCell& there, std::vector<Move>& moves);
    void FindActivationBySwap(const ScanCell& cell, Slot* neighbour, std::vector<Move>& moves);
    void FindDoubleTap(const ScanCell& cell, std::vector<Move>& moves);
    std::vector<ScanCell> _cells;
    std::vector<uint8_t> _cellKnown;
    bool _scanning = false;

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
