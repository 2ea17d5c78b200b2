/*
 * At level start, colourless chips are dealt colours from the level's probability runtime, ready
 * matches are broken up, and a move is molded if needed. A shuffle instead redistributes the
 * movable chips over their own slots and never recolours them. Both work through one set of
 * available chips, which limits what match clearing may touch, and a second map files those chips
 * by colour. Swaps are tried on the real field and undone when refused, so the analyzers always
 * judge actual slots. Filling the available set must come before clearing or molding.
 */
#include "match3/rules/Baker.h"

#include <algorithm>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/MergeRecords.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/SimpleChip.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/MatchAnalizer.h"
#include "match3/rules/MoveAnalizer.h"
#include "match3/rules/MoveMolder.h"
#include "match3/rules/Solution.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"

namespace game {

namespace {

// Unknown stands both for a missing or uncoloured chip and for a coloured one still without a
// colour; callers that need the difference test Colored() first.
ItemColor ColorOf(const AChip* chip) {
    const IColored* colored = chip ? chip->Colored() : nullptr;
    return colored ? colored->Color() : ItemColor::Unknown;
}

// Relies on the enum order: a real colour must be declared before Unknown, or shuffles will leave
// its chips out.
bool IsPhysical(ItemColor color) { return static_cast<int32_t>(color) < static_cast<int32_t>(ItemColor::Unknown); }

ProbabilityRuntime* MainRuntimeOf(Match3SwapRule* rule) {
    platform::Handle<FieldAssistant> field = rule ? rule->FieldAssistant() : platform::Handle<FieldAssistant>();
    return field ? field->MainProbabilityRuntime.get() : nullptr;
}

}  // namespace

// The molder is read once, here, so the rule must already own it. With none, Bake skips molding
// and Shuffle can succeed only through a deal that is good as it falls.
Baker::Baker(Match3SwapRule* rule) : _rule(rule), _moveMolder(rule ? rule->MoveMolder.get() : nullptr) {}

void Baker::FileChip(AChip* chip, ItemColor color) {
    platform::HashSet<AChip*>* set = BakeMap.Find(color);
    if (!set) {
        BakeMap.Add(color, {});
        // Looked up again because the set to fill is the one stored in the map, not the empty one
        // passed to Add.
        set = BakeMap.Find(color);
    }
    set->Add(chip);
}

void Baker::Bake() {
    AvailableMap.Clear();
    PredefinedMap.Clear();
    BakeMap.Clear();
    _repaintedChips = 0;
    platform::Ref<game::SlotManager> slots = _rule ? _rule->SlotManager() : nullptr;
    if (!slots) return;
    for (const auto& entry : slots->AllActive) {
        Slot* slot = entry.Value.Get();
        AChip* chip = slot ? slot->Chip() : nullptr;
        if (!chip || !chip->Colored()) continue;
        const ItemColor color = ColorOf(chip);
        // With five colourless chips and three simple chips of one colour, the available set gets
        // five and that colour's count is 3. A coloured special enters neither.
        if (color == ItemColor::Unknown)
            AvailableMap.Add(chip);
        else if (dynamic_cast<SimpleChip*>(chip))
            PredefinedMap.Set(color, PredefinedMap.GetValueOrDefault(color, 0) + 1);
    }

    ProbabilityRuntime* runtime = MainRuntimeOf(_rule);
    // A field whose chips all have colours needs no runtime, so its absence is an error only when
    // something must be dealt. This check also lets the dealing loop use the runtime without
    // testing it.
    if (!AvailableMap.Empty()) {
        // Without a colour list or a table to deal from, the chips keep the design's look and
        // the first matching pass deals with any ready match.
        if (!runtime || !runtime->ColorsPool || runtime->EquablePoolCapacity() == 0) {
            platform::Debug::LogError(platform::Format(
                "The field cannot be baked: the level has no colours to generate; {0} chips keep their colour.",
                AvailableMap.Count()));
            // Empties the set so that no later call treats these undealt chips as free to recolour
            // or swap.
            AvailableMap.Clear();
            return;
        }
    }
    // The designed chips are reported before the first draw; done after the loop, the deal would
    // run without them.
    if (runtime) runtime->AddPredefinedChipsToEquablePool(PredefinedMap);
    for (AChip* chip : AvailableMap) {
        ItemData data;
        runtime->GetRandom(data);
        ASlotContent::Repaint(chip, data.Color);
        FileChip(chip, data.Color);
    }

    if (_moveMolder) _moveMolder->AllowRepaint(true);
    // Molding needs a field clear of breakable matches, so it is skipped when the clearing runs
    // out of rounds.
    if (TryClearSolutions(true) && _moveMolder) _moveMolder->TryMoldAtLeastOneMove();
}

// Success is seen only in a round that finds nothing to clear. If the searches find 3, 1 and 0
// matches, the log shows "3,1" after 3 rounds and the result is true. If round 101 still finds
// some, they are worked on once more but the result is false. Matches without an available chip
// are ignored and do not prevent success.
bool Baker::TryClearSolutions(bool allowRepaint) {
    if (!_rule || !_rule->MatchAnalizer) return false;
    // The counter runs on across calls and is reset only by Bake, so the log needs the difference.
    const int32_t repaintedBefore = _repaintedChips;
    std::vector<int32_t> corrected;
    std::vector<platform::Ref<Solution>> toClear;
    int32_t rounds = 0;
    bool cleared = false;
    while (rounds < ClearRounds) {
        ++rounds;
        toClear.clear();
        for (const platform::Ref<Solution>& solution : _rule->MatchAnalizer->FindSolutions())
            if (solution && !GetAvailableForSwapChipsFrom(*solution).empty()) toClear.push_back(solution);
        if (toClear.empty()) {
            cleared = true;
            break;
        }
        corrected.push_back(static_cast<int32_t>(toClear.size()));
        // Matches are gathered first and changed afterwards, so the search never runs on a
        // half-corrected field. Anything left over or newly formed turns up in the next round.
        for (const platform::Ref<Solution>& solution : toClear) ClearSolution(*solution, allowRepaint);
    }
    if (platform::Application::isEditor()) {
        std::string numbers;
        for (size_t i = 0; i < corrected.size(); ++i) {
            if (i > 0) numbers += ",";
            numbers += std::to_string(corrected[i]);
        }
        platform::Debug::Log(platform::Format("Bake iterations: {0}", rounds) + "\n" + "Corrected solutions: " +
                             numbers + "\n" + platform::Format("Repainted chips: {0}", _repaintedChips - repaintedBefore));
    }
    return cleared;
}

void Baker::ClearSolution(const Solution& solution, bool allowRepaint) {
    const std::vector<AChip*> available = GetAvailableForSwapChipsFrom(solution);
    if (available.empty()) return;
    AChip* chip = ConsequentRandom::RandomElement(available);
    // A swap is preferred because it keeps the number of chips per colour; a repaint shifts it.
    // The swap may open new moves but must not create a match at either end.
    if (TrySwap(chip, AvailableMap, true, false)) return;
    if (!allowRepaint) return;
    const ItemColor color = GetRandomColorExcept(solution.Color);
    // No other colour to take: the chip keeps its own rather than one the level may not have.
    if (color == ItemColor::Unknown) return;
    Repaint(chip, color);
    ++_repaintedChips;
}

// Unlike TrySwap, this applies no colour or match conditions and does not undo anything; missing
// slots or one shared slot leave the field untouched.
void Baker::Exchange(AChip* first, AChip* second) {
    Slot* a = first ? first->Slot() : nullptr;
    Slot* b = second ? second->Slot() : nullptr;
    if (!a || !b || a == b) return;
    // A block rides on its chip's transform; lift it off so that it stays with its slot.
    ABlock* blockA = a->Block();
    ABlock* blockB = b->Block();
    if (blockA) blockA->transform()->SetParent(a->transform(), true);
    if (blockB) blockB->transform()->SetParent(b->transform(), true);
    a->set_Chip(second);
    b->set_Chip(first);
    if (blockA) a->AttachContent(blockA, true);
    // Both slots can report the same block, which must then be attached only once.
    if (blockB && blockB != blockA) b->AttachContent(blockB, true);
}

// A solution with zero potential does not count as a match. The caller must have checked the rule
// and its match analyzer, as TrySwap does.
bool Baker::MatchesIn(Slot* slot) {
    platform::Ref<Solution> match = _rule->MatchAnalizer->GetMatchIn(slot, false);
    return match && match->Potential > 0;
}

// Without a move analyzer the answer is no, so a request to prevent moves then rules out nothing.
bool Baker::OffersMoveIn(Slot* slot) {
    return _rule->MoveAnalizer && _rule->MoveAnalizer->HasMovesIn(slot);
}

AChip* Baker::TrySwap(AChip* chip, const platform::HashSet<AChip*>& targets, bool preventMatching,
                      bool preventMoves) {
    if (!chip || !chip->Slot() || !_rule || !_rule->MatchAnalizer) return nullptr;
    const ItemColor color = ColorOf(chip);
    for (AChip* target : targets) {
        // Trading equal colours would leave the pattern as it was and so could not break the
        // match.
        if (!target || target == chip || ColorOf(target) == color) continue;
        Slot* a = chip->Slot();
        Slot* b = target->Slot();
        if (!b) continue;
        ABlock* blockA = a->Block();
        ABlock* blockB = b->Block();
        if (blockA) blockA->transform()->SetParent(a->transform(), true);
        if (blockB) blockB->transform()->SetParent(b->transform(), true);
        a->set_Chip(target);
        b->set_Chip(chip);
        // Both ends are checked, since either chip can complete a match in its new surroundings.
        // The chips must already be in place, because the analyzers read the field itself.
        const bool acceptable = !(preventMatching && (MatchesIn(a) || MatchesIn(b))) &&
                                !(preventMoves && (OffersMoveIn(a) || OffersMoveIn(b)));
        if (!acceptable) {
            // The chips go back before the blocks are attached again, so each block is joined to
            // its slot with the final chip in it.
            a->set_Chip(chip);
            b->set_Chip(target);
        }
        if (blockA) a->AttachContent(blockA, true);
        if (blockB && blockB != blockA) b->AttachContent(blockB, true);
        // A refused exchange is undone, so it is never reported as taken.
        if (!acceptable) continue;
        // Centres both chips in their new slots, so that the exchange shows no travel. Colours
        // have not changed, so the colour map needs no update.
        chip->transform()->set_localPosition(platform::Vector3::zero());
        target->transform()->set_localPosition(platform::Vector3::zero());
        return target;
    }
    return nullptr;
}

void Baker::Repaint(AChip* chip, ItemColor toColor) {
    if (!chip) return;
    // Read before repainting: afterwards the chip reports its new colour and would stay filed
    // under the old one as well.
    const ItemColor old = ColorOf(chip);
    ASlotContent::Repaint(chip, toColor);
    if (platform::HashSet<AChip*>* set = BakeMap.Find(old)) set->Remove(chip);
    FileChip(chip, toColor);
}

ItemColor Baker::GetRandomColorExcept(ItemColor except) {
    ProbabilityRuntime* runtime = MainRuntimeOf(_rule);
    std::vector<ItemColor> colors;
    // A copy, so that removing the excluded colour does not alter the level's own pool.
    if (runtime && runtime->ColorsPool) colors = *runtime->ColorsPool;
    if (auto it = std::find(colors.begin(), colors.end(), except); it != colors.end()) colors.erase(it);
    if (colors.empty()) {
        platform::Debug::LogError(platform::Format(
            "No colour other than {0} to repaint with: the chip keeps its colour.", except));
        return ItemColor::Unknown;
    }
    return ConsequentRandom::RandomElement(colors);
}

bool Baker::CanBeBaked(Slot* slot) const { return slot && slot->Chip() && AvailableMap.Contains(slot->Chip()); }

void Baker::PredefineChip(AChip* chip) {
    Slot* slot = chip ? chip->Slot() : nullptr;
    if (!slot || !_rule || !_rule->MatchAnalizer) return;
    platform::Ref<Solution> match = _rule->MatchAnalizer->GetMatchIn(slot, false);
    // A chip that is part of a match stays available, because otherwise the clearing might have no
    // chip left with which to break that match.
    if (match && match->Potential >= 1) return;
    AvailableMap.Remove(chip);
    if (platform::HashSet<AChip*>* set = BakeMap.Find(ColorOf(chip))) set->Remove(chip);
    platform::Debug::Log("PREDEFINED:" + platform::ToString(slot->Coord()));
}

// Only the slot's current content counts here, whereas Bake asks for its chip; a slot whose
// current content is something else is passed over. The chip must also have a real colour, be
// movable and be marked for shuffling. The counts of designed chips from baking are left alone.
void Baker::FillAvailableChips() {
    AvailableMap.Clear();
    BakeMap.Clear();
    platform::Ref<game::SlotManager> slots = _rule ? _rule->SlotManager() : nullptr;
    if (!slots) return;
    for (const auto& entry : slots->AllActive) {
        Slot* slot = entry.Value.Get();
        if (!slot) continue;
        auto* chip = dynamic_cast<AChip*>(slot->CurrentContent());
        if (!chip || !chip->Colored() || !IsPhysical(ColorOf(chip))) continue;
        if (!Match3SwapRule::IsChipCanBeMoved(chip) || !dynamic_cast<IShuffled*>(chip)) continue;
        AvailableMap.Add(chip);
        FileChip(chip, ColorOf(chip));
    }
}

// An empty result is how TryClearSolutions recognises a match it cannot change.
std::vector<AChip*> Baker::GetAvailableForSwapChipsFrom(const Solution& solution) const {
    std::vector<AChip*> chips;
    for (const platform::Handle<ASlotContent>& content : solution.Contents) {
        ASlotContent* c = content.Get();
        if (!c) continue;
        auto* chip = dynamic_cast<AChip*>(c);
        if (!chip) chip = c->Slot() ? c->Slot()->Chip() : nullptr;
        if (chip && chip->Colored() && AvailableMap.Contains(chip)) chips.push_back(chip);
    }
    return chips;
}

bool Baker::Shuffle(int32_t iteration) {
    // Counted from 0, iterations 0 to 10 give eleven deals; iteration 11 gives up and leaves the
    // field as last dealt.
    if (iteration > MaxShuffleIteration || !_rule || !_rule->MatchAnalizer) return false;
    FillAvailableChips();
    _shuffleChips.clear();
    _shuffleSlots.clear();
    for (AChip* chip : AvailableMap) {
        _shuffleChips.push_back(chip);
        // Slots are noted before the chips are detached below. Both lists share their index and
        // length, and only the chips are shuffled, so every slot gets exactly one chip back.
        _shuffleSlots.push_back(chip->Slot());
    }
    // All chips leave their slots before any is placed, so no placement meets a chip that is still
    // waiting for its new slot.
    for (AChip* chip : _shuffleChips) chip->ParentRemove();
    ConsequentRandom::Shuffle(_shuffleChips);
    for (size_t i = 0; i < _shuffleChips.size(); ++i) {
        _shuffleSlots[i]->set_Chip(_shuffleChips[i]);
        _shuffleChips[i]->transform()->set_localPosition(platform::Vector3::zero());
    }
    if (!_rule->MatchAnalizer->HasAnySolution(_rule) && _rule->IsThereAnyMoves()) return true;
    // Bake leaves repainting switched on in the molder, so it has to be switched off here for a
    // shuffle to keep its colours.
    if (_moveMolder) _moveMolder->AllowRepaint(false);
    // The move is molded first and matches are cleared second, the reverse of baking. A failure of
    // either step starts a fresh deal, which gathers the chips again.
    if (!_moveMolder || !_moveMolder->TryMoldAtLeastOneMove() || !TryClearSolutions(false))
        return Shuffle(iteration + 1);
    // Clearing may have swapped away the molded move, so both conditions are tested again. This
    // answer is final and starts no further deal.
    return !_rule->MatchAnalizer->HasAnySolution(_rule) && _rule->IsThereAnyMoves();
}

}  // namespace game
