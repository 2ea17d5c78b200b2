#pragma once
// Finds the matches on the match-3 field: from each slot it walks the straight directions for
// chips of a matching colour, looks for 2-by-2 squares, tries the colours around a universal
// chip, scores the result and lets the rule's recipes pick its special. One per rule; its
// scratch lists and group queue are reused across calls.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "board/Fwd.h"
#include "board/data/ItemColor.h"
#include "board/engine/PriorityQueue.h"
#include "match3/rules/Solution.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class LevelRule;
class Match3SwapRule;
class SlotManager;

class MatchAnalizer {
public:
    // Longest run walked in one direction.
    static constexpr int32_t MaxRunSteps = 100;

    explicit MatchAnalizer(Match3SwapRule* rule);

    // The match (or pair) the slot's content forms now; with `wait`, chips falling into empty
    // slots count as present and are recorded as awaited. None for a locked, empty or
    // colourless slot.
    platform::Ref<Solution> GetMatchIn(game::Slot* slot, bool wait);
    // Rebuilds the session's matches and pairs from the whole field.
    void UpdateMatchInfo(bool wait);
    // The matches of a fresh update without waiting, in heap order.
    std::vector<platform::Ref<Solution>> FindSolutions();
    // Whether any active slot has a match now.
    bool HasAnySolution(LevelRule* rule);

private:
    platform::Ref<Solution> GetMatchIn(SlotManager& manager, game::Slot* slot, bool wait);
    platform::Ref<Solution> GetUniversalMatch(SlotManager& manager, game::Slot* slot, ASlotContent* content);
    void CheckupCombinations(Solution& solution);
    void ExamineGroup(SlotManager& manager, game::Slot* slot, bool wait);
    bool SharesWithAwaited(const Solution& solution) const;
    // A content that can join a run or square of the colour.
    static bool Matches(const ASlotContent* content, ItemColor color);

    platform::Handle<Match3SwapRule> _rule;
    PriorityQueue<platform::Ref<Solution>> _slotSolutions;
    std::unordered_set<const game::Slot*> _checkedSlots;
    std::vector<platform::Ref<Solution>> _awaitSolutions;
    std::vector<ItemColor> _colorsForUniversalChecking;
    std::vector<platform::Ref<Solution>> _universalResults;
    // The run in each straight direction, indexed Right, Top, Left, Bottom.
    std::vector<ASlotContent*> _sidesMapForMatchAnalize[4];
    std::vector<ASlotContent*> _squareMapForMatchAnalize;
    std::vector<ASlotContent*> _awaitableContentsForMatchAnalize;
    // Recipes already reported for a missing special, by index.
    std::vector<bool> _missingBombLogged;
};

}  // namespace game
