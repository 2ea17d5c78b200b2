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

platform::Ref<Solution> SolutionOf(AChip* first, AChip* second) {
    auto solution = platform::MakeRef<Solution>();
    for (AChip* chip : {first, second}) {
        if (!chip) continue;
        solution->Contents.emplace_back(chip);
        solution->Affected.emplace_back(chip);
    }
    return solution;
}

// A coloured chip's colour; none for an empty slot or a colourless content.
bool ColorOf(const AChip* chip, ItemColor& color) {
    const IColored* colored = chip ? chip->Colored() : nullptr;
    if (!colored) return false;
    color = colored->Color();
    return true;
}

// Puts the two slots' chips back where they were before a test exchange.
void ExchangeBack(Slot* a, Slot* b) {
    AChip* first = a->Chip();
    AChip* second = b->Chip();
    a->set_Chip(second);
    b->set_Chip(first);
}

}  // namespace

MoveAnalizer::MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer) : _rule(rule), _analizer(analizer) {}

void MoveAnalizer::FindMoves() {
    _pairsTried = 0;
    SessionInfo* session = _rule ? _rule->Current() : nullptr;
    if (!session || !session->FieldData) return;
    PriorityQueue<Move>& queue = session->FieldData->Moves;
    queue.Clear();
    platform::Ref<game::SlotManager> slots = _rule->SlotManager();
    if (!slots) return;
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
        if (!_rule->CanSwap(slot, axis)) continue;
        Slot* neighbour = (*slot)[axis];
        ++_pairsTried;
        if (TryFindMix(moves, slot, neighbour)) continue;
        FindActivationBySwap(slot, axis, moves);

        ItemColor first = ItemColor::Unknown;
        ItemColor second = ItemColor::Unknown;
        if (ColorOf(slot->Chip(), first) && ColorOf(neighbour->Chip(), second) && first == second) continue;
        if (!_rule->TrySwap(slot->Coord(), neighbour->Coord())) continue;
        platform::Ref<Solution> here = _analizer->GetMatchIn(slot, false);
        platform::Ref<Solution> there = _analizer->GetMatchIn(neighbour, false);
        ExchangeBack(slot, neighbour);

        const int32_t p1 = here ? here->Potential : 0;
        const int32_t p2 = there ? there->Potential : 0;
        const int32_t potential = p1 + p2;
        if (potential <= 0) continue;
        // On a tie the neighbour's match stands for the move.
        moves.push_back({slot->Coord(), neighbour->Coord(), potential, p1 > p2 ? std::move(here) : std::move(there)});
    }
}

void MoveAnalizer::FindDoubleTap(Slot* slot, std::vector<Move>& moves) {
    auto* chip = dynamic_cast<AChip*>(slot->CurrentContent());
    const auto* bomb = dynamic_cast<const IBomb*>(chip);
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
    const auto* bombA = dynamic_cast<const IBomb*>(first);
    const auto* bombB = dynamic_cast<const IBomb*>(second);
    int32_t potential = bombA && bombB ? 1000 : 0;
    if (bombA) potential += bombA->Potential();
    if (bombB) potential += bombB->Potential();
    moves.push_back({slot->Coord(), checkingSlot->Coord(), potential, SolutionOf(first, second)});
    return true;
}

void MoveAnalizer::FindActivationBySwap(Slot* slot, Side asix, std::vector<Move>& moves) {
    auto* chip = dynamic_cast<AChip*>(slot->CurrentContent());
    const auto* bomb = dynamic_cast<const IBomb*>(chip);
    Slot* neighbour = (*slot)[asix];
    if (!bomb || !bomb->ActivatesBySwap() || !neighbour) return;
    moves.push_back({slot->Coord(), neighbour->Coord(), bomb->Potential(), SolutionOf(chip, nullptr)});
}

}  // namespace game
