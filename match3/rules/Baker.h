#pragma once
// Makes a match-3 field playable: colours the chips the design left without a colour, breaks up
// ready-made matches and makes sure a move exists; deals the movable chips anew when the player
// has no move left. Every random choice comes from the board's seeded stream.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Dictionary.h"
#include "platform/base/HashSet.h"

namespace game {

class AChip;
class Match3SwapRule;
class MoveMolder;
class Slot;
class Solution;

class Baker {
public:
    // Rounds of match clearing before the rest is left to the first matching pass.
    static constexpr int32_t ClearRounds = 101;
    // Deals a shuffle tries after the first one.
    static constexpr int32_t MaxShuffleIteration = 10;

    explicit Baker(Match3SwapRule* rule);

    // The chips the baker may recolour or move: at baking those without a colour, at a shuffle
    // the movable ones. Sets enumerate in insertion order, so every pass over them repeats.
    platform::HashSet<AChip*> AvailableMap;
    // At baking, how many plain chips of each colour the design placed.
    platform::Dictionary<ItemColor, int32_t> PredefinedMap;
    // The available chips by their current colour, kept in step by every repaint.
    platform::Dictionary<ItemColor, platform::HashSet<AChip*>> BakeMap;

    // Colours and corrects the field at level start.
    void Bake();
    // Deals the movable chips anew; true when the result has no match and has a move.
    bool Shuffle(int32_t iteration);
    // Breaks up the current matches that hold an available chip; true when none is left.
    bool TryClearSolutions(bool allowRepaint);
    // Exchanges the chip with the first target of another colour the conditions accept; the
    // target taken, none (and the field as before) when there is none.
    AChip* TrySwap(AChip* chip, const platform::HashSet<AChip*>& targets, bool preventMatching, bool preventMoves);
    // Exchanges two chips between their slots at once; blocks stay with their slots.
    void Exchange(AChip* first, AChip* second);
    // Recolours an available chip and files it under its new colour.
    void Repaint(AChip* chip, ItemColor toColor);
    // A colour of the level's pool other than `except`; Unknown, without a draw, when there is none.
    ItemColor GetRandomColorExcept(ItemColor except);
    bool CanBeBaked(Slot* slot) const;
    // Takes the chip out of the baker's reach unless its slot already matches.
    void PredefineChip(AChip* chip);
    // Gathers the movable chips for a shuffle.
    void FillAvailableChips();
    // The solution's chips (its contents, or their slots' chips) that are available, in order.
    std::vector<AChip*> GetAvailableForSwapChipsFrom(const Solution& solution) const;

    int32_t RepaintedChips() const { return _repaintedChips; }

private:
    void ClearSolution(const Solution& solution, bool allowRepaint);
    void FileChip(AChip* chip, ItemColor color);
    bool MatchesIn(Slot* slot);
    bool OffersMoveIn(Slot* slot);

    Match3SwapRule* _rule = nullptr;
    MoveMolder* _moveMolder = nullptr;
    int32_t _repaintedChips = 0;
    std::vector<AChip*> _shuffleChips;
    std::vector<Slot*> _shuffleSlots;
};

}  // namespace game
