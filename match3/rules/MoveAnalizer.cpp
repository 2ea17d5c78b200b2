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
    ASlotContent* top = slot->CurrentContent();
    if (!top) return nullptr;
    AChip* chip = slot->Chip();
    return top == chip ? chip : dynamic_cast<AChip*>(top);
}

// A coloured chip's colour; false for no chip or a colourless one.
bool ColorOf(const AChip* chip, ItemColor& color) {
    const IColored* colored = chip ? chip->Colored() : nullptr;
    if (!colored) return false;
    color = colored->Color();
    return true;
}

}  // namespace

MoveAnalizer::MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer) : _rule(rule), _analizer(analizer) {}

platform::Ref<Solution> MoveAnalizer::SolutionOf(AChip* first, AChip* second) {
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
    if (!session || !session->FieldData) return;
    PriorityQueue<Move>& queue = session->FieldData->Moves;
    queue.Clear();
    platform::Ref<game::SlotManager> slots = _rule->SlotManager();
    if (!slots || !_analizer) return;
    // The trial exchanges move chips only, so the active cells hold still for the whole scan.
    MatchAnalizer::ActiveCellsHeld cells(*_analizer);
    for (const auto& entry : slots->AllActive) {
        Slot* slot = entry.Value.Get();
        if (!slot || slot->IsBlockedByContent()) continue;
        _buffer.clear();
        FindDoubleTap(slot, _buffer);
        FindMovesIn(slot, _buffer);
        for (Move& move : _buffer) queue.Push(std::move(move));
    }
    _buffer.clear();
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
    _probe.clear();
    return any;
}

void MoveAnalizer::FindMovesIn(Slot* slot, std::vector<Move>& moves) {
    if (!slot || !_rule || !_analizer) return;
    for (Side axis : AxisForMovesAnalize) {
        Slot* neighbour = (*slot)[axis];
        if (!_rule->CanSwapWith(slot, axis, neighbour)) continue;
        ++_pairsTried;
        if (TryFindMix(moves, slot, neighbour)) continue;
        FindActivationBySwap(slot, axis, moves);

        ItemColor first = ItemColor::Unknown;
        ItemColor second = ItemColor::Unknown;
        if (ColorOf(slot->Chip(), first) && ColorOf(neighbour->Chip(), second) && first == second) continue;
        if (SkipsSurelyEmptySwaps && _analizer->TrialSurelyMatchesNothing(*slot, *neighbour)) continue;
        // CanSwap has just allowed the pair, and nothing between the two exchanges reads
        // positions, so the chips swap cells without their transforms.
        _analizer->ExchangeChipsForTrial(*slot, *neighbour);
        if (!_here) _here = _solutions.Take();
        if (!_there) _there = _solutions.Take();
        const int32_t p1 = _analizer->MatchPotentialIn(slot, _here);
        const int32_t p2 = _analizer->MatchPotentialIn(neighbour, _there);
        const int32_t potential = p1 + p2;
        // On a tie the neighbour's match stands for the move.
        platform::Ref<Solution>& chosen = p1 > p2 ? _here : _there;
        if (potential > 0) _analizer->CompleteTrialMatch(*chosen);
        _analizer->ExchangeChipsForTrial(*slot, *neighbour);
        if (potential <= 0) continue;
        moves.push_back({slot->Coord(), neighbour->Coord(), potential, std::move(chosen)});
        _solutions.Issued(moves.back().Solution);
    }
}

void MoveAnalizer::FindDoubleTap(Slot* slot, std::vector<Move>& moves) {
    AChip* chip = ChipOnTop(slot);
    const IBomb* bomb = chip ? chip->Bomb() : nullptr;
    if (!bomb || !bomb->ActivatesByDoubleTap()) return;
    moves.push_back({slot->Coord(), slot->Coord(), bomb->Potential(), SolutionOf(chip, nullptr)});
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
    int32_t potential = bombA && bombB ? 1000 : 0;
    if (bombA) potential += bombA->Potential();
    if (bombB) potential += bombB->Potential();
    moves.push_back({slot->Coord(), checkingSlot->Coord(), potential, SolutionOf(first, second)});
    return true;
}

void MoveAnalizer::FindActivationBySwap(Slot* slot, Side asix, std::vector<Move>& moves) {
    AChip* chip = ChipOnTop(slot);
    const IBomb* bomb = chip ? chip->Bomb() : nullptr;
    if (!bomb || !bomb->ActivatesBySwap()) return;
    Slot* neighbour = (*slot)[asix];
    if (!neighbour) return;
    moves.push_back({slot->Coord(), neighbour->Coord(), bomb->Potential(), SolutionOf(chip, nullptr)});
}

}  // namespace game
