/*
 * Takes slots one at a time and pairs them only with the right and top neighbours, so a pair of
 * adjacent cells is judged once, from its left or lower cell. A pair passes the rule's swap test,
 * then a quick rejection by colour, then the mix table, then activation by swap, and last the
 * match test, from colours alone or by a trial exchange. During a whole-field scan the cells come
 * from a table filled beforehand; outside one they are read afresh. A trial exchange must be
 * undone before the next pair is looked at, because the table is not reread.
 */
#include "match3/rules/MoveAnalizer.h"

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MatchAnalizer.h"

namespace game {

namespace {

// The slot's top content when it is a chip.
AChip* ChipOnTop(Slot* slot) {
    // Comparing with the slot's own chip first spares the cast in the plain case; the cast still
    // finds a chip that lies on top without being the slot's Chip().
    ASlotContent* top = slot->CurrentContent();
    if (!top) return nullptr;
    AChip* chip = slot->Chip();
    return top == chip ? chip : dynamic_cast<AChip*>(top);
}

// A coloured chip's colour; false for no chip or a colourless one.
bool ColorOf(const AChip* chip, ItemColor& color) {
    // On false `color` keeps its earlier value, so the result must be looked at before the colour.
    const IColored* colored = chip ? chip->Colored() : nullptr;
    if (!colored) return false;
    color = colored->Color();
    return true;
}

}  // namespace

MoveAnalizer::MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer) : _rule(rule), _analizer(analizer) {}

platform::Ref<Solution> MoveAnalizer::SolutionOf(AChip* first, AChip* second) {
    // Null chips are skipped, so a move of a single special passes nullptr as the second and gets
    // a Solution with one content, which is also its only affected one.
    platform::Ref<Solution> solution = _solutions.Take();
    for (AChip* chip : {first, second}) {
        if (!chip) continue;
        solution->Contents.emplace_back(chip);
        solution->Affected.emplace_back(chip);
    }
    _solutions.Issued(solution);
    return solution;
}

void MoveAnalizer::FindMoves() {
    _pairsTried = 0;
    SessionInfo* session = _rule ? _rule->Current() : nullptr;
    if (!session) return;
    PriorityQueue<Move>& queue = SearchRecordOf(*session).Moves;
    // Cleared before the remaining checks, so a rule without slots or analizer leaves an empty
    // queue, not the moves of an earlier field.
    queue.Clear();
    platform::Ref<game::SlotManager> slots = _rule->SlotManager();
    if (!slots || !_analizer) return;
    // The trial exchanges move chips only, so the active cells hold still for the whole scan.
    MatchAnalizer::ActiveCellsHeld cells(*_analizer);
    // Every active slot is read below, so every cell the grid files under its own coordinate is
    // read at once.
    _cellKnown.assign(_analizer->HeldCellCount(), 0);
    // Resizing keeps what an earlier scan wrote, so an entry may be stale; only its flag in
    // _cellKnown says that it can be used.
    _cells.resize(_cellKnown.size());
    for (size_t i = 0; i < _cells.size(); ++i) {
        const MatchAnalizer::HeldCell* held = _analizer->HeldCellOf(static_cast<int64_t>(i));
        if (!held || !held->slot || _analizer->HeldIndexOf(held->slot, held->slot->Coord()) != static_cast<int64_t>(i))
            continue;
        // The reference reads the slot itself.
        if (SkipsSurelyEmptySwaps)
            Read(_cells[i], *held);
        else
            Read(_cells[i], held->slot);
        // Must follow Read, which resets the whole cell and with it this index to -1.
        _cells[i].held = static_cast<int64_t>(i);
        _cellKnown[i] = 1;
    }
    // Lets CellOf answer from the table. The guard below is destroyed before `cells`, so the flag
    // is down again by the time the held grid is released.
    _scanning = true;
    struct ScanEnds {
        bool& scanning;
        ~ScanEnds() { scanning = false; }
    } ends{_scanning};
    ScanCell spare;
    const auto scan = [&](Slot* slot, int64_t index) {
        if (!slot) return;
        // A slot not filed under its own coordinate has index -1; it is read into the spare, and
        // its held index stays -1.
        const bool known = index >= 0 && static_cast<size_t>(index) < _cellKnown.size() &&
                           _cellKnown[static_cast<size_t>(index)];
        if (!known) Read(spare, slot);
        const ScanCell& cell = known ? _cells[static_cast<size_t>(index)] : spare;
        // A slot under a block or cover starts no move here, not even a double tap.
        if (cell.swap.blockedByContent) return;
        _buffer.clear();
        FindDoubleTap(cell, _buffer);
        // The index serves both tables: 0 is Right and 1 is Top in AxisForMovesAnalize as well as
        // in NearCell's order of sides. Reordering one of them alone would pair a cell with the
        // wrong neighbour.
        for (size_t straight = 0; straight < 2; ++straight) {
            const Side axis = AxisForMovesAnalize[straight];
            // The neighbour's cell from the held grid where it has one; the reference reads it
            // from the slot.
            const int32_t near = known && SkipsSurelyEmptySwaps ? _analizer->NearCell(index, straight)
                                                                : MatchAnalizer::NearOutside;
            // NoNear ends this side, while NearOutside, or a neighbour whose cell is not in the
            // table, goes on to the slot's own lookup below.
            if (near == MatchAnalizer::NoNear) continue;
            if (near >= 0 && _cellKnown[static_cast<size_t>(near)]) {
                const ScanCell& there = _cells[static_cast<size_t>(near)];
                // This path bypasses the overload that takes a Slot, so the test for an active
                // neighbour is made here.
                if (there.swap.active) FindMovesIn(cell, axis, there, _buffer);
                continue;
            }
            FindMovesIn(cell, axis, (*slot)[axis], _buffer);
        }
        for (Move& move : _buffer) queue.Push(std::move(move));
    };
    if (_analizer->HeldCellCount() > 0) {
        for (const MatchAnalizer::HeldEntry& entry : _analizer->HeldOrder()) scan(entry.slot, entry.index);
    } else {
        for (const auto& entry : slots->AllActive) scan(entry.Value.Get(), -1);
    }
    _buffer.clear();
}

// The special comes from the chip on top, the colour from the slot's own chip; under a cover the
// two can differ.
void MoveAnalizer::Read(ScanCell& cell, Slot* slot) {
    cell = ScanCell{};
    cell.swap = Match3SwapRule::SwapSideOf(slot);
    if (!slot) return;
    cell.top = ChipOnTop(slot);
    cell.bomb = cell.top ? cell.top->Bomb() : nullptr;
    cell.colored = ColorOf(cell.swap.chip, cell.color);
}

void MoveAnalizer::Read(ScanCell& cell, const MatchAnalizer::HeldCell& held) {
    // As Read reads the slot, from what the held grid has read of it already.
    cell = ScanCell{};
    Slot* slot = held.slot;
    cell.swap.slot = slot;
    cell.swap.active = slot->IsActiveSlot;
    cell.swap.blockedByContent = held.blockedByContent;
    cell.swap.chip = held.chip;
    cell.swap.movable = held.chip && Match3SwapRule::IsChipCanBeMoved(held.chip);
    cell.top = held.chipOnTop ? held.chip : dynamic_cast<AChip*>(held.content);
    cell.bomb = cell.top ? cell.top->Bomb() : nullptr;
    // The held colour is that of the top content. It is the chip's colour only when the chip is on
    // top; otherwise the chip itself is asked.
    if (held.chipOnTop) {
        cell.colored = held.colored;
        cell.color = held.color;
    } else {
        cell.colored = ColorOf(held.chip, cell.color);
    }
}

const MoveAnalizer::ScanCell& MoveAnalizer::CellOf(Slot* slot, ScanCell& spare) {
    // Outside a scan the index is -1, HeldCellOf then gives none, and the slot is read afresh. The
    // returned reference is either a table entry or `spare`, so it lives no longer than the
    // caller's spare.
    const int64_t i = _scanning && slot ? _analizer->HeldIndexOf(slot, slot->Coord()) : -1;
    const MatchAnalizer::HeldCell* held = _analizer->HeldCellOf(i);
    if (!held || i >= static_cast<int64_t>(_cells.size())) {
        Read(spare, slot);
        return spare;
    }
    const size_t at = static_cast<size_t>(i);
    if (!_cellKnown[at]) {
        Read(_cells[at], *held);
        _cells[at].held = i;
        _cellKnown[at] = 1;
    }
    return _cells[at];
}

std::vector<Move> MoveAnalizer::FindMovesIn(Slot* slot) {
    std::vector<Move> moves;
    FindMovesIn(slot, moves);
    return moves;
}

bool MoveAnalizer::HasMovesIn(Slot* slot) {
    _probe.clear();
    FindMovesIn(slot, _probe);
    const bool any = !_probe.empty();
    // Emptied again so that the probe does not keep hold of Solutions, which the pool could not
    // reuse meanwhile.
    _probe.clear();
    return any;
}

// Double taps are not listed here, so a slot whose special only goes off by one has no moves by
// this method or by HasMovesIn.
void MoveAnalizer::FindMovesIn(Slot* slot, std::vector<Move>& moves) {
    if (!slot || !_rule || !_analizer) return;
    ScanCell spare;
    const ScanCell& cell = CellOf(slot, spare);
    // A copy: the neighbours' reads below may take the spare.
    const ScanCell here = cell;
    for (Side axis : AxisForMovesAnalize) FindMovesIn(here, axis, (*slot)[axis], moves);
}

void MoveAnalizer::FindMovesIn(const ScanCell& here, Side axis, Slot* neighbour, std::vector<Move>& moves) {
    Slot* slot = here.swap.slot;
    if (!slot || !_rule || !_analizer || !neighbour || !neighbour->IsActiveSlot) return;
    ScanCell spare;
    FindMovesIn(here, axis, CellOf(neighbour, spare), moves);
}

void MoveAnalizer::FindMovesIn(const ScanCell& here, Side axis, const ScanCell& there, std::vector<Move>& moves) {
    Slot* slot = here.swap.slot;
    Slot* neighbour = there.swap.slot;
    if (!Match3SwapRule::CanSwapWith(here.swap, axis, there.swap)) return;
    // Counts pairs the swap rule allows, including those dropped just below by their colours.
    ++_pairsTried;
    // Most pairs of plain chips make nothing: no mix to find, no special of this cell to set
    // off, and colours that surely make no match.
    if (SkipsSurelyEmptySwaps && !here.bomb && _rule->BombMixes.empty() &&
        _analizer->SurelyNoMatchAfterExchange(here.held, there.held))
        return;
    // A mix settles the pair: neither an activation nor a match is listed for it as well.
    if (TryFindMix(moves, slot, neighbour)) return;
    // Does not end the pair, so one swap can be listed twice, once for setting off the special and
    // once for the match it makes.
    FindActivationBySwap(here, neighbour, moves);
    // Exchanging two chips of one colour leaves the colours of the field as they were, so it
    // brings no new match.
    if (here.colored && there.colored && here.color == there.color) return;
    // One of the two scratch matches is given away with each match move found, so it is replaced
    // here; a pair that makes nothing leaves both for the next.
    if (!_here) _here = _solutions.Take();
    if (!_there) _there = _solutions.Take();
    int32_t p1 = 0, p2 = 0;
    // Where the colours leave the outcome open (a universal chip in reach, a lock, a cover),
    // the trial exchange below judges it.
    const bool judged =
        SkipsSurelyEmptySwaps && _analizer->TrialMatchesFromColors(here.held, there.held, _here, _there, p1, p2);
    if (!judged) {
        // CanSwap has just allowed the pair, and nothing between the two exchanges reads
        // positions, so the chips swap cells without their transforms.
        _analizer->ExchangeChipsForTrial(*slot, *neighbour);
        // Both cells are judged while the one exchange stands.
        p1 = _analizer->MatchPotentialIn(slot, _here);
        p2 = _analizer->MatchPotentialIn(neighbour, _there);
    }
    // With 30 here and 0 at the neighbour the move is worth 30 and carries _here; with 20 and 20
    // it is worth 40 and carries _there. The sum ranks the move, but only one of the matches goes
    // with it.
    const int32_t potential = p1 + p2;
    // On a tie the neighbour's match stands for the move.
    platform::Ref<Solution>& chosen = p1 > p2 ? _here : _there;
    // Neighbours are attached while the chips are still exchanged. A pair judged by colours was
    // not exchanged above, so it has nothing to undo here.
    if (judged) {
        if (potential > 0) _analizer->CompleteColorTrialMatch(*chosen, p1 > p2, *slot, *neighbour);
    } else {
        if (potential > 0) _analizer->CompleteTrialMatch(*chosen);
        _analizer->ExchangeChipsForTrial(*slot, *neighbour);
    }
    // Returns only after the exchange is undone, so a pair without a match also leaves the field
    // as it was.
    if (potential <= 0) return;
    moves.push_back({slot->Coord(), neighbour->Coord(), potential, std::move(chosen)});
    _solutions.Issued(moves.back().Solution);
}

void MoveAnalizer::FindDoubleTap(Slot* slot, std::vector<Move>& moves) {
    if (!slot) return;
    ScanCell cell;
    Read(cell, slot);
    FindDoubleTap(cell, moves);
}

void MoveAnalizer::FindDoubleTap(const ScanCell& cell, std::vector<Move>& moves) {
    if (!cell.bomb || !cell.bomb->ActivatesByDoubleTap()) return;
    const platform::Vector2Int at = cell.swap.slot->Coord();
    // Equal start and target mark a tap instead of a swap.
    moves.push_back({at, at, cell.bomb->Potential(), SolutionOf(cell.top, nullptr)});
}

bool MoveAnalizer::TryFindMix(std::vector<Move>& moves, Slot* slot, Slot* checkingSlot) {
    if (_rule->BombMixes.empty() || !checkingSlot) return false;
    AChip* first = slot->Chip();
    AChip* second = checkingSlot->Chip();
    if (!Match3SwapRule::IsChipCanBeMoved(first) || !Match3SwapRule::IsChipCanBeMoved(second)) return false;
    BombMix mix;
    if (!_rule->GetBombMix(first->name(), second->name(), mix)) return false;
    const IBomb* bombA = first->Bomb();
    const IBomb* bombB = second->Bomb();
    // The bonus needs two specials: potentials 30 and 50 give 1080, while a mix of one special
    // worth 50 with a plain chip gives 50, and two plain chips give 0.
    int32_t potential = bombA && bombB ? 1000 : 0;
    if (bombA) potential += bombA->Potential();
    if (bombB) potential += bombB->Potential();
    moves.push_back({slot->Coord(), checkingSlot->Coord(), potential, SolutionOf(first, second)});
    return true;
}

void MoveAnalizer::FindActivationBySwap(Slot* slot, Side asix, std::vector<Move>& moves) {
    if (!slot) return;
    ScanCell cell;
    Read(cell, slot);
    FindActivationBySwap(cell, (*slot)[asix], moves);
}

// The move is worth the special's own potential; whatever the swap matches is judged apart from
// it.
void MoveAnalizer::FindActivationBySwap(const ScanCell& cell, Slot* neighbour, std::vector<Move>& moves) {
    if (!cell.bomb || !cell.bomb->ActivatesBySwap() || !neighbour) return;
    moves.push_back({cell.swap.slot->Coord(), neighbour->Coord(), cell.bomb->Potential(), SolutionOf(cell.top, nullptr)});
}

}  // namespace game
