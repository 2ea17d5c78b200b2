/*
 * Guarantees a playable field by gathering same-coloured chips so that one swap completes a line
 * of three, and can also break up the moves already present. Control narrows step by step: a move
 * search, then repeated attempts over shuffled slots, then colours and sides for one slot, and
 * finally one concrete line of two slots beside the swap target. These steps share the rule's
 * Baker, whose BakeMap groups chips by colour, and the session's move record. That record is only
 * as fresh as the last FindMoves, so a search has to follow changes to the field before the count
 * is read.
 */
#include "match3/rules/MoveMolder.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/Baker.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MoveAnalizer.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// On false `color` is left untouched, so callers preset it to Unknown and test the result before
// using it.
bool ColorOf(const AChip* chip, ItemColor& color) {
    const IColored* colored = chip ? chip->Colored() : nullptr;
    if (!colored) return false;
    color = colored->Color();
    return true;
}

bool HoldsChip(const Slot* slot) { return slot && slot->IsActiveSlot && slot->Chip(); }

// Reads the recorded count without searching; a missing rule or session counts as no moves.
int32_t MovesCount(Match3SwapRule* rule) {
    SessionInfo* session = rule ? rule->Current() : nullptr;
    return session ? SearchRecordOf(*session).Moves.Count() : 0;
}

}  // namespace

MoveMolder::MoveMolder(Match3SwapRule* rule) : _rule(rule) {}

bool MoveMolder::TryMoldAtLeastOneMove() {
    if (!_rule || !_rule->MoveAnalizer) return false;
    _rule->MoveAnalizer->FindMoves();
    const int32_t count = MovesCount(_rule);
    platform::Debug::Log(platform::Format("Moves found: {0}", count));
    return count > 0 || TryCreateMove();
}

bool MoveMolder::TryCreateMove() {
    for (int32_t attempt = 0;; ++attempt) {
        // The count is tested before the attempt limit, so a move made by the last permitted
        // attempt is still noticed. A failed attempt runs no new search and leaves the count as it
        // was.
        if (MovesCount(_rule) > 0) return true;
        if (attempt >= CreateAttempts) return false;
        if (TrySwapToCreateMove()) _rule->MoveAnalizer->FindMoves();
    }
}

bool MoveMolder::TrySwapToCreateMove() {
    platform::Ref<game::SlotManager> slots = _rule ? _rule->SlotManager() : nullptr;
    if (!slots || !_rule->Baker) return false;
    std::vector<Slot*> actionable;
    for (const auto& entry : slots->AllActive) {
        Slot* slot = entry.Value.Get();
        if (slot && !slot->IsBlockedByContent() && slot->Chip()) actionable.push_back(slot);
    }
    // Slots are tried in random order and the first success ends the pass, so created moves do not
    // gather in the slots listed first.
    ConsequentRandom::Shuffle(actionable);
    for (Slot* slot : actionable)
        if (slot->Chip()->Colored() && TryCreateMoveIn(slot)) return true;
    return false;
}

bool MoveMolder::TryCreateMoveIn(Slot* slot) {
    Baker* baker = _rule ? _rule->Baker.get() : nullptr;
    AChip* own = slot ? slot->Chip() : nullptr;
    ItemColor ownColor = ItemColor::Unknown;
    if (!baker || !ColorOf(own, ownColor)) return false;

    std::vector<Side> sides = SideExtension::OnlyStraightSides;
    ConsequentRandom::Shuffle(sides);
    std::vector<ItemColor> colors;
    // The slot's own colour goes first because it needs no chip brought into the slot.
    colors.push_back(ownColor);
    for (const auto& entry : baker->BakeMap)
        if (entry.Key != ownColor) colors.push_back(entry.Key);

    for (ItemColor color : colors) {
        AChip* taken = nullptr;
        if (color != ownColor) {
            const platform::HashSet<AChip*>* ofColor = baker->BakeMap.Find(color);
            taken = ofColor ? baker->TrySwap(own, *ofColor, false, false) : nullptr;
            // Nothing was exchanged for this colour, so there is nothing to put back.
            if (!taken) continue;
        }
        for (Side side : sides) {
            if (!_rule->CanSwap(slot, side)) continue;
            Slot* neighbour = (*slot)[side];
            // First the line with the neighbour in the middle, at right angles to the swap. From
            // column 2, row 3 towards the right, the chip lands in column 3, row 3, between the
            // slots directly above and below it.
            const bool made = SideExtension::IsHorizontal(side)
                                  ? TryCreateMoveBetween(slot, side, Side::Top, Side::Bottom)
                                  : TryCreateMoveBetween(slot, side, Side::Left, Side::Right);
            if (made) return true;
            // Next the lines with the neighbour at one end. The way back is skipped because it
            // leads to the slot the chip leaves; for that same swap, going on to the right takes
            // columns 4 and 5 of row 3.
            const Side back = SideExtension::OppositeSide(side);
            for (Side along : sides) {
                if (along == back) continue;
                Slot* first = (*neighbour)[along];
                Slot* second = first ? (*first)[along] : nullptr;
                if (HoldsChip(first) && HoldsChip(second) && TryCreateMove(slot, side, {first, second})) return true;
            }
        }
        // The slot holds its own chip again before the next colour is tried.
        if (taken && own->Slot() && slot->Chip()) baker->Exchange(own, slot->Chip());
    }
    return false;
}

bool MoveMolder::TryCreateMoveBetween(Slot* from, Side side, Side first, Side second) {
    Slot* neighbour = from ? (*from)[side] : nullptr;
    if (!neighbour) return false;
    Slot* a = (*neighbour)[first];
    Slot* b = (*neighbour)[second];
    if (!HoldsChip(a) || !HoldsChip(b)) return false;
    return TryCreateMove(from, side, {a, b});
}

bool MoveMolder::TryCreateMove(Slot* swapFrom, Side side, const std::vector<Slot*>& affectedSlots) {
    Baker* baker = _rule ? _rule->Baker.get() : nullptr;
    AChip* moving = swapFrom ? swapFrom->Chip() : nullptr;
    Slot* neighbour = swapFrom ? (*swapFrom)[side] : nullptr;
    ItemColor color = ItemColor::Unknown;
    if (!baker || !neighbour || !ColorOf(moving, color)) return false;
    const platform::HashSet<AChip*>* ofColor = baker->BakeMap.Find(color);
    if (!ofColor || ofColor->Empty()) return false;

    // A separate set, since chips are struck off it below while BakeMap has to keep them. The
    // moving chip must stay where it is, and chips already in the line would only leave another
    // gap there.
    platform::HashSet<AChip*> candidates;
    for (AChip* chip : *ofColor) {
        if (chip == moving) continue;
        if (std::any_of(affectedSlots.begin(), affectedSlots.end(), [&](Slot* s) { return s->Chip() == chip; }))
            continue;
        candidates.Add(chip);
    }
    // Only slots that still lack the colour need a chip: with a red chip moving and the line
    // holding red and blue, one candidate is enough.
    std::vector<Slot*> affected;
    for (Slot* slot : affectedSlots) {
        ItemColor c = ItemColor::Unknown;
        if (!ColorOf(slot->Chip(), c) || c != color) affected.push_back(slot);
    }
    if (candidates.Count() < static_cast<int32_t>(affected.size()) && _isRepaintAllowed) {
        // Both sides of the comparison can change on each pass. With two slots to fill and no
        // candidates, repainting a chip in the line leaves one slot, and repainting another
        // elsewhere gives the one candidate it needs.
        for (int32_t i = 0; i < MaxRepaints && candidates.Count() < static_cast<int32_t>(affected.size()); ++i) {
            AChip* repainted = RepaintMostNumerous(color);
            if (!repainted) break;
            // A chip of the line itself repainted fills its place; as a candidate it could
            // never be exchanged with its own slot's chip of the same colour.
            auto inLine = std::find_if(affected.begin(), affected.end(), [&](Slot* s) { return s->Chip() == repainted; });
            if (inLine != affected.end())
                affected.erase(inLine);
            else
                candidates.Add(repainted);
        }
    }
    if (candidates.Count() < static_cast<int32_t>(affected.size())) return false;

    // A neighbour already of this colour would complete the line with the two affected slots
    // before any swap, so its chip is exchanged first. A neighbour without a coloured chip needs
    // no exchange.
    ItemColor neighbourColor = ItemColor::Unknown;
    if (ColorOf(neighbour->Chip(), neighbourColor) && neighbourColor == color &&
        !baker->TrySwap(neighbour->Chip(), baker->AvailableMap, false, false))
        return false;

    struct Exchanged {
        Slot* slot;
        AChip* former;
    };
    std::vector<Exchanged> remembered;
    bool failed = false;
    for (Slot* slot : affected) {
        AChip* former = slot->Chip();
        AChip* taken = baker->CanBeBaked(slot) && !candidates.Empty()
                           ? baker->TrySwap(former, candidates, false, false)
                           : nullptr;
        if (!taken) {
            failed = true;
            break;
        }
        remembered.push_back({slot, former});
        // A chip just placed in the line must not be taken again for the next slot, which would
        // empty its place.
        candidates.Remove(taken);
    }
    if (failed) {
        // Undone from last to first, so that each exchange is reversed from the arrangement it
        // produced.
        for (auto it = remembered.rbegin(); it != remembered.rend(); ++it)
            if (it->former->Slot() && it->slot->Chip()) baker->Exchange(it->former, it->slot->Chip());
        return false;
    }

    // Reached only when the whole line is in place, so a failed attempt predefines none of its
    // chips.
    baker->PredefineChip(moving);
    for (Slot* slot : affectedSlots)
        if (slot->Chip()) baker->PredefineChip(slot->Chip());
    platform::Debug::Log(
        platform::Format("MOVE CREATED {0} TO {1},  color: {2}", platform::ToString(swapFrom->Coord()), side, color));
    return true;
}

// The strict comparison lets the first of equally numerous colours win: with counts 5, 7 and 7,
// the first 7 met is used. The chip within that colour is drawn at random.
AChip* MoveMolder::RepaintMostNumerous(ItemColor toColor) {
    Baker* baker = _rule ? _rule->Baker.get() : nullptr;
    if (!baker) return nullptr;
    const platform::HashSet<AChip*>* best = nullptr;
    for (const auto& entry : baker->BakeMap) {
        if (entry.Key == toColor) continue;
        if (!best || entry.Value.Count() > best->Count()) best = &entry.Value;
    }
    if (!best || best->Empty()) return nullptr;
    std::vector<AChip*> chips;
    best->CopyTo(chips);
    AChip* chip = ConsequentRandom::RandomElement(chips);
    baker->Repaint(chip, toColor);
    return chip;
}

void MoveMolder::ClearMovesRound() {
    SessionInfo* session = _rule->Current();
    Baker* baker = _rule->Baker.get();
    if (!session || !baker) return;
    // Works on a copy of the list, so the loop does not depend on the session's record staying
    // unchanged while chips move.
    const std::vector<Move> moves = SearchRecordOf(*session).Moves.ToList();
    for (const Move& move : moves) {
        if (!move.Solution) continue;
        const std::vector<AChip*> available = baker->GetAvailableForSwapChipsFrom(*move.Solution);
        bool exchanged = false;
        // One exchanged chip per move is enough, so the loop stops at the first success. If none
        // succeeds, a random available chip gets one more try with the last flag off. Moves that
        // these exchanges create are left to the next search.
        for (AChip* chip : available)
            if (baker->TrySwap(chip, baker->AvailableMap, true, true)) {
                exchanged = true;
                break;
            }
        if (!exchanged && !available.empty())
            baker->TrySwap(ConsequentRandom::RandomElement(available), baker->AvailableMap, true, false);
    }
}

platform::Routine MoveMolder::ClearMoves() {
    if (_rule && _rule->MoveAnalizer) {
        // Without a bake yet there is no baker to move chips with; make one for this field.
        if (!_rule->Baker) _rule->Baker = platform::MakeRef<game::Baker>(_rule);
        _rule->MoveAnalizer->FindMoves();
        _rule->Baker->FillAvailableChips();
        // Each round works from a fresh search, because exchanges can form new moves. The loop
        // ends when none remain or the rounds run out, and Shuffle mode is set in both cases.
        for (int32_t round = 0; round < ClearRounds && MovesCount(_rule) > 0; ++round) {
            ClearMovesRound();
            _rule->MoveAnalizer->FindMoves();
        }
        _rule->set_Mode(PlayingMode::Shuffle);
    }
    // Outside the condition, so the routine waits one fixed frame even when there was no rule or
    // analyser to work with.
    co_yield AObject::WaitFixedFrame();
}

}  // namespace game
