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
#include "platform/math/VectorInt.h"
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

    // While one lives, the analizer reads the active cells (their contents, locks and colours)
    // from a grid taken when it began instead of the slot manager's table: for a scan of the
    // whole field (move finding) that changes nothing on it but the trial exchanges it makes
    // through ExchangeChipsForTrial.
    class ActiveCellsHeld {
    public:
        explicit ActiveCellsHeld(MatchAnalizer& analizer);
        ~ActiveCellsHeld();
        ActiveCellsHeld(const ActiveCellsHeld&) = delete;
        ActiveCellsHeld& operator=(const ActiveCellsHeld&) = delete;

    private:
        MatchAnalizer& _analizer;
    };

    // The match (or pair) the slot's content forms now; with `wait`, chips falling into empty
    // slots count as present and are recorded as awaited. None for a locked, empty or
    // colourless slot.
    platform::Ref<Solution> GetMatchIn(game::Slot* slot, bool wait);
    // The Potential of GetMatchIn(slot, false), for move finding: the Solution is built, into
    // `solution` (reused when nothing else holds it), only for a match, and without its
    // attached neighbours until CompleteTrialMatch; otherwise `solution` is left alone and 0
    // returned without building anything.
    int32_t MatchPotentialIn(game::Slot* slot, platform::Ref<Solution>& solution);
    // Attaches the neighbours to a match MatchPotentialIn built; call it before the trial
    // exchange is undone, as the neighbours are read from the field.
    void CompleteTrialMatch(Solution& solution) const;
    // The matches exchanging the chips of the cells at two places of the held grid (see
    // HeldIndexOf) makes at each, judged from the held grid's colours without exchanging
    // anything: each cell's match is built into `sa` or `sb` (reused when nothing else holds it)
    // as MatchPotentialIn builds it, and its Potential returned in `pa` or `pb` (0, leaving the
    // Solution alone, for none). False where the full analysis must judge: no held grid, a cell
    // whose top content is not its chip or that a lock holds, or a universal colour in reach.
    bool TrialMatchesFromColors(int64_t a, int64_t b, platform::Ref<Solution>& sa, platform::Ref<Solution>& sb,
                                int32_t& pa, int32_t& pb);
    // Whether exchanging the chips of the cells at two neighbouring places of the held grid
    // surely makes no match at either, by the held grid's colours (a quicker test than
    // TrialMatchesFromColors, for the pairs it is sure of).
    bool SurelyNoMatchAfterExchange(int64_t a, int64_t b) const;
    // CompleteTrialMatch for the match TrialMatchesFromColors built at `a` (`atA`) or at `b`;
    // its neighbours are read from the held grid as the exchange would leave it, or, where the
    // grid cannot tell, from the field with the exchange made.
    void CompleteColorTrialMatch(Solution& solution, bool atA, game::Slot& a, game::Slot& b);
    // Exchanges the two cells' chips for a trial (see Slot::ExchangeChipsForTrial), keeping a
    // held grid up to date; a second call undoes it.
    void ExchangeChipsForTrial(game::Slot& a, game::Slot& b);
    // The slot's place in the held grid, below HeldCellCount(); -1 without a held grid or for a
    // slot it does not file under its own coordinate.
    int64_t HeldIndexOf(const game::Slot* slot) const { return GridIndexOf(slot); }
    // The same for a slot at its coordinate `coord`, inline: move finding asks it for both
    // cells of every pair.
    int64_t HeldIndexOf(const game::Slot* slot, platform::Vector2Int coord) const {
        if (!_gridManager || !slot) return -1;
        const int64_t i = GridIndexAt(coord);
        return i >= 0 && _grid[static_cast<size_t>(i)].slot == slot ? i : -1;
    }
    size_t HeldCellCount() const { return _gridManager ? _grid.size() : 0; }
    // What a match (and move finding) reads of an active cell, taken when the grid is held and
    // again for the two cells of each trial exchange.
    struct HeldCell {
        game::Slot* slot = nullptr;
        // The top content (Slot::CurrentContent), and a handle to it made once for the matches
        // built from the grid.
        ASlotContent* content = nullptr;
        platform::Handle<ASlotContent> handle;
        // The slot's chip, on top or under a cover or block.
        AChip* chip = nullptr;
        bool held = false;
        // A block or a cover.
        bool blockedByContent = false;
        // The content can join a run: it can be matched and has a colour.
        bool matchable = false;
        // The content has a colour, `color`.
        bool colored = false;
        ItemColor color = ItemColor::Unknown;
        // The content is the slot's chip, so a trial exchange moves it.
        bool chipOnTop = false;
        // No cover, block or chip: a match that waits takes the chip falling in.
        bool empty = false;
    };
    // The held cell at a place of the held grid (see HeldIndexOf), none without one.
    const HeldCell* HeldCellOf(int64_t index) const {
        return _gridManager && index >= 0 && static_cast<size_t>(index) < _grid.size()
                   ? &_grid[static_cast<size_t>(index)]
                   : nullptr;
    }
    // The place in the held grid of the held cell's neighbour on straight side `straight`
    // (Right, Top, Left, Bottom) as Slot::operator[] names it, found once a hold: NoNear for
    // none, NearOutside for a slot the grid does not hold.
    static constexpr int32_t NearOutside = -2;
    static constexpr int32_t NoNear = -1;
    int32_t NearCell(int64_t index, size_t straight) {
        // Inline for the neighbours found already: move finding asks for two a cell.
        const size_t at = static_cast<size_t>(index) * 4 + straight;
        if (_gridManager && index >= 0 && straight < 4 && at < _nearCells.size() && _nearCells[at] != NearUnknown)
            return _nearCells[at];
        return FindNearCell(index, straight);
    }
    // The active slots in the slot manager's order when the grid was taken, each with its place
    // in the grid (-1 for one it does not file under its own coordinate).
    struct HeldEntry {
        game::Slot* slot = nullptr;
        int64_t index = -1;
    };
    const std::vector<HeldEntry>& HeldOrder() const { return _order; }
    // Rebuilds the session's matches and pairs from the whole field.
    void UpdateMatchInfo(bool wait);
    // The matches of a fresh update without waiting, in heap order.
    std::vector<platform::Ref<Solution>> FindSolutions();
    // Whether any active slot has a match now.
    bool HasAnySolution(LevelRule* rule);

private:
    // With `reuse`, a slot that makes no match gives none, and a match is built into *reuse.
    platform::Ref<Solution> GetMatchIn(SlotManager& manager, game::Slot* slot, bool wait,
                                       platform::Ref<Solution>* reuse = nullptr);
    platform::Ref<Solution> GetUniversalMatch(SlotManager& manager, game::Slot* slot, ASlotContent* content);
    void CheckupCombinations(Solution& solution);
    void ExamineGroup(SlotManager& manager, game::Slot* slot, bool wait);
    bool SharesWithAwaited(const Solution& solution) const;
    // A content that can join a run or square of the colour.
    static bool Matches(const ASlotContent* content, ItemColor color);
    // Adds the chip falling into the empty slot to the run, awaited, when it matches the colour.
    bool AwaitIncoming(game::Slot* slot, ItemColor color, std::vector<ASlotContent*>& run);
    // The chip falling into the slot; within a match update that waits, searched once a cell.
    AChip* IncomingChip(game::Slot* slot);
    std::vector<AChip*> _incoming;
    std::vector<uint8_t> _incomingKnown;

    platform::Handle<Match3SwapRule> _rule;
    PriorityQueue<platform::Ref<Solution>> _slotSolutions;
    // The matches handed out, reused once the field data and the group queue let go of them.
    SolutionPool _solutions;
    // The slots a match update has examined: a flag per held cell, and a set for slots the grid
    // does not file under their own coordinate.
    std::vector<uint8_t> _checkedCells;
    std::unordered_set<const game::Slot*> _checkedSlots;
    bool IsChecked(const game::Slot* slot) const;
    void MarkChecked(const game::Slot* slot);
    std::vector<platform::Ref<Solution>> _awaitSolutions;
    // The active slots a match update walks; taken out while it walks them.
    std::vector<game::Slot*> _activeSlots;
    std::vector<ItemColor> _colorsForUniversalChecking;
    std::vector<platform::Ref<Solution>> _universalResults;
    // The run in each straight direction, indexed Right, Top, Left, Bottom.
    std::vector<ASlotContent*> _sidesMapForMatchAnalize[4];
    std::vector<ASlotContent*> _squareMapForMatchAnalize;
    std::vector<ASlotContent*> _awaitableContentsForMatchAnalize;
    static void ReadCell(HeldCell& cell, game::Slot* slot);
    void RereadCell(game::Slot* slot);
    // The slot's index in the held grid, filed under its own coordinate; -1 when it is not.
    int64_t GridIndexOf(const game::Slot* slot) const;
    // The held cell at the coordinate; none outside the field or for an inactive cell. Inline:
    // the run and square walks call it for every cell they step on.
    const HeldCell* HeldCellAt(platform::Vector2Int coord) const {
        const platform::Vector2Int c = coord - _gridMin;
        if (c.x < 0 || c.y < 0 || c.x >= _gridWidth || c.y >= _gridHeight) return nullptr;
        const HeldCell& cell =
            _grid[static_cast<size_t>(c.x) * static_cast<size_t>(_gridHeight) + static_cast<size_t>(c.y)];
        return cell.slot ? &cell : nullptr;
    }

    // The active slot at the coordinate, from the held grid when it is the manager's.
    game::Slot* ActiveSlotAt(const SlotManager& manager, platform::Vector2Int coord) const;

    // The held grid of active cells, column by column from _gridMin, and its manager.
    int32_t _gridHolds = 0;
    SlotManager* _gridManager = nullptr;
    platform::Vector2Int _gridMin{0, 0};
    int32_t _gridWidth = 0;
    int32_t _gridHeight = 0;
    std::vector<HeldCell> _grid;
    std::vector<HeldEntry> _order;
    // The held grid as one byte a cell, with a border of NoMatch cells two wide so the walks of
    // the colour judgements need no bounds checks: NoMatch for a cell no run can pass
    // (inactive, held, unmatchable or without a colour that matches), Universal, or
    // FirstPlainColor plus a physical colour.
    static constexpr uint8_t NoMatch = 0;
    static constexpr uint8_t UniversalCode = 1;
    static constexpr uint8_t FirstPlainColor = 2;
    static constexpr int32_t CodeBorder = 2;
    // The rule's Squares when the grid was taken.
    bool _gridSquares = false;
    std::vector<uint8_t> _codes;
    // Each held cell's place in _codes.
    std::vector<uint32_t> _codeIndex;
    static uint8_t CodeOf(const HeldCell& cell);
    size_t CodeIndexOf(size_t gridIndex) const {
        const size_t h = static_cast<size_t>(_gridHeight);
        return (gridIndex / h + CodeBorder) * (h + 2 * CodeBorder) + gridIndex % h + CodeBorder;
    }
    // What the colours make at one cell of a judged exchange.
    struct ColorMatch {
        // The run's length on each straight side, Right, Top, Left, Bottom.
        int32_t run[4] = {};
        // Bit i: the 2-by-2 block towards straight side i and the next one is whole.
        uint32_t squares = 0;
    };
    // The exchanged pair of the last TrialMatchesFromColors, as grid indices, and the cells of
    // the contents of the match built at each, in the order of its Contents; false in
    // `_chipsOnly` when one of those is not its cell's chip.
    int64_t _exchanged[2] = {-1, -1};
    std::vector<int64_t> _matchCells[2];
    bool _chipsOnly[2] = {};
    // SetAdjacencies on the held grid as the exchange leaves it; false, with nothing attached,
    // where the grid cannot tell.
    bool AttachFromGrid(Solution& solution, size_t side, bool onlyMatching);
    std::vector<int32_t> _nearCells;
    static constexpr int32_t NearUnknown = -3;
    // What _nearCells was found for, kept while no neighbour changes and the grid holds the same
    // slots at the same places: FallPath::NeighbourChanges, the grid's place and size, and each
    // cell's slot (by handle) and _ownCoord.
    uint64_t _nearChanges = 0;
    platform::Vector2Int _nearGridMin{0, 0};
    int32_t _nearGridWidth = -1;
    int32_t _nearGridHeight = -1;
    std::vector<platform::Handle<game::Slot>> _nearSlots;
    std::vector<platform::Handle<game::Slot>> _heldSlots;
    std::vector<uint8_t> _nearOwnCoord;
    void KeepOrForgetNeighbours();
    int32_t FindNearCell(int64_t index, size_t straight);
    // Each held cell's place relative to _gridMin, and whether its slot's coordinate is that
    // place (so GridIndexOf finds it).
    std::vector<platform::Vector2Int> _cellCoords;
    std::vector<uint8_t> _ownCoord;
    // The grid index of the active cell at the coordinate, -1 for none.
    int64_t GridIndexAt(platform::Vector2Int coord) const {
        const platform::Vector2Int c = coord - _gridMin;
        if (c.x < 0 || c.y < 0 || c.x >= _gridWidth || c.y >= _gridHeight) return -1;
        const int64_t i = static_cast<int64_t>(c.x) * _gridHeight + c.y;
        return _grid[static_cast<size_t>(i)].slot ? i : -1;
    }
    // Whether a cell at the code index given `code` may make a match, its neighbour at
    // `partner` (a code index step) holding another colour.
    bool MayMatchAt(size_t at, uint8_t code, int64_t partner) const;
    // Whether both grid cells hold a plain, unheld chip on top; gives their code indices.
    bool PlainChipPair(int64_t ia, int64_t ib, size_t& at, size_t& bt) const;
    // Whether the cell at the code index, holding its code after the exchange, makes a match;
    // -1 when the full analysis must judge it.
    int32_t ColorMatchAt(size_t at, ColorMatch& match) const;
    // The match the exchanged cell `side` (0 for the first of the pair) makes, built into
    // `solution`; its Potential.
    int32_t BuildColorMatch(size_t side, const ColorMatch& match, platform::Ref<Solution>& solution);
    // What the held cell at the grid index holds while the judged exchange stands.
    const HeldCell& ExchangedCell(int64_t gridIndex) const;
    // Recipes already reported for a missing special, by index.
    std::vector<bool> _missingBombLogged;
};

}  // namespace game
