/*
 * Finds matches on the board, by a full analysis of a slot or by a quicker one on colour codes.
 * ActiveCellsHeld copies the active cells into a flat grid; while it stands, lookups read the
 * copy, so a changed slot needs RereadCell. UpdateMatchInfo gathers connected groups through
 * ExamineGroup and files each group's best solution as a pair, a match or an awaited one. For
 * trial exchanges, SurelyNoMatchAfterExchange and TrialMatchesFromColors judge the codes without
 * moving chips, and the Complete methods attach neighbours afterwards.
 */
#include "match3/rules/MatchAnalizer.h"

#include <algorithm>
#include <iterator>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/Side.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/Combination.h"
#include "match3/rules/FieldData.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace game {

using SideExtension::OnlyStraightSides;
using SideExtension::RotateSide;
using SideExtension::ToVector2Int;

namespace {

// Size of the queue that ranks the solutions of one group; its top is what UpdateMatchInfo files.
constexpr int32_t GroupQueueCapacity = 5;

// A swap holds its two slots but leaves them matchable; any other lock keeps a slot out.
bool IsHeld(const game::Slot* slot) {
    // Most cells hold no lock at all: answered without walking the locks.
    return slot->GravityLockers.Count() > 0 && slot->IsGravityLockedNotBy(LockReason::Swapping);
}

// Whether the list names the live content `handle` names: a live handle's place and generation
// are its object's alone, so they are compared without looking the object up.
bool HoldsLive(const std::vector<platform::Handle<ASlotContent>>& list, const platform::Handle<ASlotContent>& handle) {
    return std::any_of(list.begin(), list.end(), [&handle](const auto& h) {
        return h.Index() == handle.Index() && h.Generation() == handle.Generation();
    });
}

// Whether the content, named by `handle`, was added.
bool AddUnique(std::vector<platform::Handle<ASlotContent>>& list, ASlotContent* content,
               const platform::Handle<ASlotContent>& handle) {
    // An unset handle has no place or generation to compare, so the pointers are compared instead.
    // A null content then counts as listed already when the list holds an empty entry.
    if (!handle.IsSet()) {
        if (std::any_of(list.begin(), list.end(), [content](const auto& h) { return h.Get() == content; }))
            return false;
        list.push_back(handle);
        return true;
    }
    if (HoldsLive(list, handle)) return false;
    list.push_back(handle);
    return true;
}

bool AddUnique(std::vector<platform::Handle<ASlotContent>>& list, ASlotContent* content) {
    return AddUnique(list, content, platform::Handle<ASlotContent>(content));
}

}  // namespace

MatchAnalizer::MatchAnalizer(Match3SwapRule* rule)
    : _rule(rule), _slotSolutions(GroupQueueCapacity, &SolutionComparer::Compare) {}

// Holds nest: the outermost one builds the grid, and inner ones use it as it stands. The grid
// spans the bounding box of the active coordinates, and cells inside the box without an active
// slot stay blank.
MatchAnalizer::ActiveCellsHeld::ActiveCellsHeld(MatchAnalizer& analizer) : _analizer(analizer) {
    if (_analizer._gridHolds++ > 0) return;
    // Null marks the grid as unusable. It is set again after the cells are filled, so an early
    // return leaves readers on the live slots.
    _analizer._gridManager = nullptr;
    _analizer._grid.clear();
    auto manager = _analizer._rule ? _analizer._rule->SlotManager() : nullptr;
    if (!manager) return;
    bool any = false;
    platform::Vector2Int lo{0, 0}, hi{0, 0};
    for (const auto& entry : manager->AllActive) {
        const platform::Vector2Int c = entry.Key;
        // The first coordinate seeds both corners, so a board that does not touch (0, 0) gets no
        // needless cells. Coordinates from (2, 1) to (9, 8) give a grid of 8 by 8.
        lo = any ? platform::Vector2Int{std::min(lo.x, c.x), std::min(lo.y, c.y)} : c;
        hi = any ? platform::Vector2Int{std::max(hi.x, c.x), std::max(hi.y, c.y)} : c;
        any = true;
    }
    _analizer._gridMin = lo;
    _analizer._gridWidth = any ? hi.x - lo.x + 1 : 0;
    _analizer._gridHeight = any ? hi.y - lo.y + 1 : 0;
    _analizer._grid.assign(static_cast<size_t>(_analizer._gridWidth) * static_cast<size_t>(_analizer._gridHeight),
                           HeldCell{});
    // The codes lie in a larger array with a NoMatch border on every side, which lets the colour
    // walks step off the board without testing bounds.
    _analizer._codes.assign(static_cast<size_t>(_analizer._gridWidth + 2 * CodeBorder) *
                                static_cast<size_t>(_analizer._gridHeight + 2 * CodeBorder),
                            NoMatch);
    // Translates a cell's grid index into its place in the bordered code array, as the two have
    // different column lengths.
    _analizer._codeIndex.resize(_analizer._grid.size());
    for (size_t i = 0; i < _analizer._grid.size(); ++i)
        _analizer._codeIndex[i] = static_cast<uint32_t>(_analizer.CodeIndexOf(i));

    _analizer._order.clear();
    _analizer._cellCoords.resize(_analizer._grid.size());
    _analizer._ownCoord.assign(_analizer._grid.size(), 0);
    _analizer._heldSlots.assign(_analizer._grid.size(), platform::Handle<game::Slot>());
    for (const auto& entry : manager->AllActive) {
        const platform::Vector2Int c = entry.Key - lo;
        // Cells are stored column by column: with a height of 8, the local cell (2, 3) has index 2
        // * 8 + 3 = 19. Its right neighbour is 8 further on, its upper neighbour 1.
        const size_t i =
            static_cast<size_t>(c.x) * static_cast<size_t>(_analizer._gridHeight) + static_cast<size_t>(c.y);
        game::Slot* slot = entry.Value.Get();
        _analizer._cellCoords[i] = c;
        _analizer._heldSlots[i] = entry.Value;
        ReadCell(_analizer._grid[i], slot);
        _analizer._codes[_analizer.CodeIndexOf(i)] = CodeOf(_analizer._grid[i]);
        // A slot may be filed under a key that is not its own coordinate. Such a cell is marked
        // here, as an index worked out from the slot's coordinate would not lead back to it.
        const bool own = slot && slot->Coord() == entry.Key;
        _analizer._ownCoord[i] = own;
        _analizer._order.push_back({slot, own ? static_cast<int64_t>(i) : -1});
    }
    // Copied once, so that the colour tests need not ask the rule for each cell.
    _analizer._gridSquares = _analizer._rule->Squares;
    _analizer._gridManager = manager.get();
    _analizer.KeepOrForgetNeighbours();

}

// The outermost hold makes the grid unusable but keeps the arrays, so the next hold can reuse
// their memory and perhaps the neighbour table.
MatchAnalizer::ActiveCellsHeld::~ActiveCellsHeld() {
    if (--_analizer._gridHolds > 0) return;
    _analizer._gridManager = nullptr;
}

// Gathers what the analyses ask of a slot into one record. A null slot leaves the record blank,
// and CodeOf turns that into NoMatch.
void MatchAnalizer::ReadCell(HeldCell& cell, game::Slot* slot) {
    cell = HeldCell{};
    cell.slot = slot;
    if (!slot) return;
    cell.held = IsHeld(slot);
    // Slot::CurrentContent, IsEmpty and IsBlockedByContent from one read of each layer.
    ASlotContent* cover = slot->Cover.Get();
    ASlotContent* block = slot->Block();
    cell.chip = slot->Chip();
    cell.blockedByContent = cover || block;
    cell.empty = !cover && !block && !cell.chip;
    // The uppermost layer is what a match sees: a cover hides a block, and a block hides the chip.
    cell.content = cover ? cover : block ? block : cell.chip ? cell.chip : slot->CurrentContent();
    cell.handle = platform::Handle<ASlotContent>(cell.content);
    const IColored* colored = cell.content ? cell.content->Colored() : nullptr;
    cell.matchable = colored && cell.content->CanBeMatched;
    cell.colored = colored != nullptr;
    cell.color = colored ? colored->Color() : ItemColor::Unknown;
    // False when a cover or a block lies over the chip. The colour shortcuts for exchanges need it
    // true, since they treat an exchange as a swap of the two contents.
    cell.chipOnTop = cell.content && cell.content == cell.chip;
}

// A negative result means that the grid cannot answer for this slot, and the callers then take
// another way.
int64_t MatchAnalizer::GridIndexOf(const game::Slot* slot) const {
    return slot ? HeldIndexOf(slot, slot->Coord()) : -1;
}

// Chooses between the byte array and the set by the same test as MarkChecked, so a slot is looked
// for where it was marked.
bool MatchAnalizer::IsChecked(const game::Slot* slot) const {
    const int64_t i = GridIndexOf(slot);
    if (i >= 0 && static_cast<size_t>(i) < _checkedCells.size()) return _checkedCells[static_cast<size_t>(i)] != 0;
    return _checkedSlots.contains(slot);
}

void MatchAnalizer::MarkChecked(const game::Slot* slot) {
    const int64_t i = GridIndexOf(slot);
    if (i >= 0 && static_cast<size_t>(i) < _checkedCells.size())
        _checkedCells[static_cast<size_t>(i)] = 1;
    else
        _checkedSlots.insert(slot);
}

// Packs everything a line test needs into one byte, so that two plain cells join exactly when
// their codes are equal. Held cells, unmatchable contents and colours that are neither universal
// nor physical become NoMatch.
uint8_t MatchAnalizer::CodeOf(const HeldCell& cell) {
    if (!cell.slot || cell.held || !cell.matchable) return NoMatch;
    if (ItemColorUtils::IsUniversalColor(cell.color)) return UniversalCode;
    if (!ItemColorUtils::IsPhysicalColor(cell.color)) return NoMatch;
    return static_cast<uint8_t>(FirstPlainColor + static_cast<int32_t>(cell.color));
}

// Refreshes the cell and its code together, since the two quick analyses read the codes while the
// others read the cells. Does nothing when no grid is held.
void MatchAnalizer::RereadCell(game::Slot* slot) {
    if (!_gridManager || !slot) return;
    if (const int64_t i = GridIndexOf(slot); i >= 0) {
        ReadCell(_grid[static_cast<size_t>(i)], slot);
        _codes[_codeIndex[static_cast<size_t>(i)]] = CodeOf(_grid[static_cast<size_t>(i)]);
        return;
    }
    // A cell filed under another coordinate than its own.
    for (size_t i = 0; i < _grid.size(); ++i) {
        // The scan goes on after a hit, so a slot filed under several coordinates is refreshed in
        // each of them.
        if (_grid[i].slot != slot) continue;
        ReadCell(_grid[i], slot);
        _codes[_codeIndex[i]] = CodeOf(_grid[i]);
    }
}

// Returns 1 for a match with `match` filled in, 0 for none and -1 when a universal chip makes the
// codes insufficient. Two equal codes to the right and one to the left give run[0] = 2 and run[2]
// = 1, so h is 3 and the result is 1.
int32_t MatchAnalizer::ColorMatchAt(size_t at, ColorMatch& match) const {
    const uint8_t* c = _codes.data() + at;
    const uint8_t code = *c;
    if (code == NoMatch) return 0;
    if (code == UniversalCode) return -1;
    // Right, Top, Left, Bottom, as the runs are walked; the NoMatch border ends every walk.
    const int64_t col = _gridHeight + 2 * CodeBorder;
    const int64_t steps[4] = {col, 1, -col, -1};
    // Every line and square starts at a straight neighbour; most cells have none that joins.
    bool joins = false;
    // A universal neighbour counts as joining too, so that the cell goes on to the walks below and
    // ends in -1 there, not in a wrong 0.
    for (const int64_t step : steps) joins |= (c[step] == code) | (c[step] == UniversalCode);
    if (!joins) return 0;
    for (size_t i = 0; i < 4; ++i) {
        int32_t n = 0;
        const uint8_t* p = c + steps[i];
        // MaxRunSteps limits the walk as it does in GetMatchIn, so both analyses measure the same
        // runs.
        while (n < MaxRunSteps && *p == code) {
            ++n;
            p += steps[i];
        }
        // A universal chip would lengthen the run: the full analysis judges it.
        if (n < MaxRunSteps && *p == UniversalCode) return -1;
        match.run[i] = n;
    }
    // One bit per 2-by-2 block: bit 0 is the block to the right and top, bit 1 the one to the top
    // and left, and so on round.
    match.squares = 0;
    if (_gridSquares) {
        // The diagonal corners between straight sides i and i + 1; the straight ones are the
        // runs' first cells, and a universal one has sent the cell to the full analysis already.
        const int64_t corners[4] = {col + 1, -col + 1, -col - 1, col - 1};
        for (size_t i = 0; i < 4; ++i) {
            // A block needs both of its straight neighbours, so the corner is read only when these
            // two join.
            if (match.run[i] == 0 || match.run[(i + 1) % 4] == 0) continue;
            const uint8_t corner = c[corners[i]];
            if (corner == UniversalCode) return -1;
            if (corner == code) match.squares |= 1u << i;
        }
    }
    // The examined cell is not counted, so two joined neighbours along one axis already mean three
    // in line.
    const int32_t h = match.run[0] + match.run[2];
    const int32_t v = match.run[1] + match.run[3];
    return h >= 2 || v >= 2 || match.squares != 0 ? 1 : 0;
}

// A cautious test of `code` placed at `at`, with the code array left unexchanged. A result of true
// may be a false alarm, while false is certain. `partner` is the step to the other cell of the
// exchange.
bool MatchAnalizer::MayMatchAt(size_t at, uint8_t code, int64_t partner) const {
    if (code == NoMatch) return false;
    const uint8_t* c = _codes.data() + at;
    const int64_t col = _gridHeight + 2 * CodeBorder;
    // Right, Top, Left, Bottom, and the diagonal corner between each and the next.
    const int64_t steps[4] = {col, 1, -col, -1};
    const int64_t corners[4] = {col + 1, -col + 1, -col - 1, col - 1};
    bool near[4];
    for (size_t i = 0; i < 4; ++i) {
        // The partner's cell still shows the very code being tried here. Read as it is, it would
        // look like a joining neighbour in every exchange, so it is taken as NoMatch.
        const uint8_t n = steps[i] == partner ? NoMatch : c[steps[i]];
        // A universal chip in reach: not sure.
        if (n == UniversalCode) return true;
        near[i] = n == code;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!near[i]) continue;
        // Read only when the nearer cell joins and so lies on the board; this one is then at most
        // one cell outside and falls within the border.
        const uint8_t second = c[2 * steps[i]];
        // A run of two, or one that a universal chip might lengthen.
        if (second == code || second == UniversalCode) return true;
        // A line across the cell.
        if (near[(i + 2) % 4]) return true;
        if (_gridSquares && near[(i + 1) % 4]) {
            const uint8_t corner = c[corners[i]];
            if (corner == code || corner == UniversalCode) return true;
        }
    }
    return false;
}

// The entry test of both colour shortcuts: a grid must be held, and the indices must name two
// different cells, neither held by a lock and both with a chip on top. On success `at` and `bt`
// are the cells' places in the code array.
bool MatchAnalizer::PlainChipPair(int64_t ia, int64_t ib, size_t& at, size_t& bt) const {
    if (!_gridManager) return false;
    const int64_t cells = static_cast<int64_t>(_grid.size());
    if (ia < 0 || ib < 0 || ia >= cells || ib >= cells || ia == ib) return false;
    const HeldCell& ca = _grid[static_cast<size_t>(ia)];
    const HeldCell& cb = _grid[static_cast<size_t>(ib)];
    if (ca.held || cb.held || !ca.chipOnTop || !cb.chipOnTop) return false;
    at = _codeIndex[static_cast<size_t>(ia)];
    bt = _codeIndex[static_cast<size_t>(ib)];
    return true;
}

bool MatchAnalizer::SurelyNoMatchAfterExchange(int64_t ia, int64_t ib) const {
    size_t at = 0, bt = 0;
    if (!PlainChipPair(ia, ib, at, bt)) return false;
    const uint8_t a = _codes[at], b = _codes[bt];
    // Equal plain codes are left undecided, because MayMatchAt discounts the partner's cell, and
    // that is right only when the two codes differ.
    if (a == UniversalCode || b == UniversalCode || (a == b && a != NoMatch)) return false;
    // The step from a to b within the code array; seen from b, the partner lies the opposite way.
    const int64_t step = static_cast<int64_t>(bt) - static_cast<int64_t>(at);
    return !MayMatchAt(at, b, step) && !MayMatchAt(bt, a, -step);
}

// Judges both ends of an exchange by swapping two code bytes for a moment. Returns false, with the
// outputs untouched, when the codes cannot decide; otherwise pa and pb are the potentials, 0 for
// an end without a match.
bool MatchAnalizer::TrialMatchesFromColors(int64_t ia, int64_t ib, platform::Ref<Solution>& sa,
                                           platform::Ref<Solution>& sb, int32_t& pa, int32_t& pb) {
    size_t at = 0, bt = 0;
    if (!PlainChipPair(ia, ib, at, bt)) return false;
    ColorMatch ma, mb;
    std::swap(_codes[at], _codes[bt]);
    const int32_t ra = ColorMatchAt(at, ma);
    const int32_t rb = ra < 0 ? -1 : ColorMatchAt(bt, mb);
    // Swapped back before any return, so the codes again agree with the grid whatever the outcome.
    std::swap(_codes[at], _codes[bt]);
    if (ra < 0 || rb < 0) return false;
    // Set before the building, which sees the grid through ExchangedCell. The pair stays set for
    // CompleteColorTrialMatch, so that call has to come before the next trial overwrites it.
    _exchanged[0] = ia;
    _exchanged[1] = ib;
    pa = ra > 0 ? BuildColorMatch(0, ma, sa) : 0;
    pb = rb > 0 ? BuildColorMatch(1, mb, sb) : 0;
    return true;
}

// Shows the grid as if the pair had changed places: asking for one cell of the pair returns the
// record of the other. Its content and colour are right for the exchange, but its slot is still
// the other cell's, so coordinates are read from _grid directly.
const MatchAnalizer::HeldCell& MatchAnalizer::ExchangedCell(int64_t gridIndex) const {
    if (gridIndex == _exchanged[0]) return _grid[static_cast<size_t>(_exchanged[1])];
    if (gridIndex == _exchanged[1]) return _grid[static_cast<size_t>(_exchanged[0])];
    return _grid[static_cast<size_t>(gridIndex)];
}

// Turns the run lengths and square bits into a full solution for one end of the exchange, side 0
// being the first cell and side 1 the second. The result goes to `out`, and the return value is
// its potential, not below 0.
int32_t MatchAnalizer::BuildColorMatch(size_t side, const ColorMatch& match, platform::Ref<Solution>& out) {
    // As GetMatchIn builds a match, from the held grid with the exchange standing.
    platform::Ref<Solution> solution = SolutionPool::Recycled(out);
    const int64_t index = _exchanged[side];
    // Runs in step with Contents, one grid index per content, so that AttachFromGrid can find the
    // neighbours of each without asking the contents for their slots.
    std::vector<int64_t>& cells = _matchCells[side];
    cells.clear();
    bool chips = true;
    const auto add = [&](int64_t cell) {
        const HeldCell& held = ExchangedCell(cell);
        // Neighbouring blocks share a straight cell, so the same content may be offered twice; it
        // and its cell are then listed once.
        if (!AddUnique(solution->Contents, held.content, held.handle)) return;
        cells.push_back(cell);
        chips &= held.chipOnTop;
    };
    const HeldCell& own = ExchangedCell(index);
    const platform::Vector2Int at = _grid[static_cast<size_t>(index)].slot->Coord();
    solution->X = at.x;
    solution->Y = at.y;
    solution->Color = own.color;
    solution->Contents.push_back(own.handle);
    cells.push_back(index);
    const int64_t h = _gridHeight;
    // Grid steps by side, Right first, turning counter-clockwise by eighths.
    const int64_t steps[8] = {h, h + 1, 1, -h + 1, -h, -h - 1, -1, h - 1};
    auto addRun = [&](size_t straight) {
        const int64_t step = steps[2 * straight];
        for (int32_t k = 1; k <= match.run[straight]; ++k) add(index + k * step);
    };
    const int32_t r = match.run[0], t = match.run[1], l = match.run[2], b = match.run[3];
    const int32_t hc = r + l, vc = t + b;
    const bool hLine = hc >= 2, vLine = vc >= 2;
    bool square = match.squares != 0;
    // An L with r = 2 and t = 2 loses its square here; a plus with four arms of one cell keeps it.
    if (hLine && vLine && square) square = r == 1 && l == 1 && t == 1 && b == 1;
    // A row of exactly three (hc = 2) gives way to a square, while four or more (hc >= 3) win over
    // it.
    if (hLine && (hc >= 3 || !square)) {
        addRun(0);
        addRun(2);
        solution->Horizontal = true;
        solution->HCount = hc;
    }
    if (vLine && (vc >= 3 || !square)) {
        addRun(1);
        addRun(3);
        solution->Vertical = true;
        solution->VCount = vc;
    }
    if (square && hc < 3 && vc < 3) {
        for (size_t corner = 0; corner < 4; ++corner) {
            if (!(match.squares & (1u << corner))) continue;
            // Three consecutive eighths make the rest of the block. Corner 3 takes entries 6, 7
            // and 0: below, below right and right; the remainder by 8 closes the circle.
            for (size_t k = 0; k < 3; ++k) add(index + steps[(2 * corner + k) % 8]);
        }
        solution->Square = true;
    }
    solution->Potential = solution->Count();
    // A single line of four or more with a square beside it ranks one higher than its size: four
    // in a row give 4 + 1 = 5.
    if (hLine != vLine && square && (hc >= 3 || vc >= 3)) solution->Potential += 1;
    // Must follow the lines above: it returns at once for a potential of 0, and it adds the
    // special's share to the value found here.
    CheckupCombinations(*solution);
    _chipsOnly[side] = chips;
    const int32_t potential = solution->Potential;
    out = std::move(solution);
    return potential > 0 ? potential : 0;
}

// Attaches the neighbours to a match that TrialMatchesFromColors built, where `atA` tells which
// end of the pair it belongs to. The chips are back in their own slots by the time it returns.
void MatchAnalizer::CompleteColorTrialMatch(Solution& solution, bool atA, game::Slot& a, game::Slot& b) {
    // Only a match of four or more reads the field to attach neighbours.
    if (solution.Count() < 4 || !solution.Affected.empty()) {
        CompleteTrialMatch(solution);
        return;
    }
    const bool onlyMatching = _rule->AdjacenciesBehaviour == Match3SwapRule::AdjacenciesOptions::AttachOnlyMatching;
    if (AttachFromGrid(solution, atA ? 0 : 1, onlyMatching)) return;
    // The grid could not answer, so the chips really change places for one live reading and go
    // back right after it. Both calls also refresh the held cells.
    ExchangeChipsForTrial(a, b);
    CompleteTrialMatch(solution);
    ExchangeChipsForTrial(a, b);
}

// The neighbour table may outlive a hold. It is kept when the links' change count, the box, the
// filing of the slots and the slots themselves are the same as when it was begun; otherwise all
// its entries become unknown again.
void MatchAnalizer::KeepOrForgetNeighbours() {
    const uint64_t changes = FallPath::NeighbourChanges();
    const auto same = [](const platform::Handle<game::Slot>& a, const platform::Handle<game::Slot>& b) {
        return a.Index() == b.Index() && a.Generation() == b.Generation();
    };
    // The single values are compared before the lists, so a changed board is mostly noticed
    // without walking the cells. The size test also rejects a table that was not yet made for this
    // grid.
    const bool kept = changes == _nearChanges && _gridMin == _nearGridMin && _gridWidth == _nearGridWidth &&
                      _gridHeight == _nearGridHeight && _nearCells.size() == _grid.size() * 4 &&
                      _ownCoord == _nearOwnCoord &&
                      std::equal(_heldSlots.begin(), _heldSlots.end(), _nearSlots.begin(), _nearSlots.end(), same);
    if (kept) return;
    // Four entries per cell, one for each straight side.
    _nearCells.assign(_grid.size() * 4, NearUnknown);
    _nearChanges = changes;
    _nearGridMin = _gridMin;
    _nearGridWidth = _gridWidth;
    _nearGridHeight = _gridHeight;
    _nearSlots = _heldSlots;
    _nearOwnCoord = _ownCoord;
}

// Gives the grid index of a cell's neighbour, NoNear when the slot has none on that side, or
// NearOutside when there is one that the grid cannot index. The answer is stored, so later calls
// read the table.
int32_t MatchAnalizer::FindNearCell(int64_t cell, size_t straight) {
    if (!_gridManager || cell < 0 || static_cast<size_t>(cell) >= _grid.size() || straight >= 4) return NearOutside;
    int32_t& known = _nearCells[static_cast<size_t>(cell) * 4 + straight];
    if (known != NearUnknown) return known;
    const Side side = OnlyStraightSides[straight];
    // The slot's own link decides and not the coordinates, so two cells side by side without a
    // link are no neighbours.
    game::Slot* near = (*_grid[static_cast<size_t>(cell)].slot)[side];
    // Mostly the cell beside it in the grid, which spares reading the neighbour's coordinate.
    const int64_t beside = GridIndexAt(_cellCoords[static_cast<size_t>(cell)] + _gridMin + ToVector2Int(side));
    const int64_t i = near && beside >= 0 && _grid[static_cast<size_t>(beside)].slot == near &&
                              _ownCoord[static_cast<size_t>(beside)]
                          ? beside
                          : GridIndexOf(near);
    known = !near ? NoNear : i >= 0 ? static_cast<int32_t>(i) : NearOutside;
    return known;
}

// On true the neighbours are attached as the live path would do it. On false the three lists are
// empty, so that the caller can still take the live path.
bool MatchAnalizer::AttachFromGrid(Solution& s, size_t side, bool onlyMatching) {
    // Solution::SetAdjacencies, each content's slot and its neighbours' contents read from the
    // grid: a chip on top sits in its cell's slot, and after the exchange each of the pair holds
    // the other's chip.
    const std::vector<int64_t>& cells = _matchCells[side];
    // Needs a chip on top in each matched cell and one cell for each content, as the cells stand
    // in for the contents' slots.
    if (!_chipsOnly[side] || cells.size() != s.Contents.size()) return false;
    // The matched contents go in first, so that none of them is later attached as a neighbour of
    // another.
    s.Affected.insert(s.Affected.end(), s.Contents.begin(), s.Contents.end());
    s.AllChecked.insert(s.AllChecked.end(), s.Contents.begin(), s.Contents.end());
    // Emptying matters: CompleteTrialMatch takes a non-empty Affected for a finished solution and
    // would leave it half built.
    const auto unknown = [&s] {
        s.Affected.clear();
        s.AllChecked.clear();
        s.Adjacencies.clear();
        return false;
    };
    // Compares for equality and not through IsMatchWith, so a universal content does not pass for
    // a plain colour.
    const auto exactColor = [this](int64_t cell, ItemColor color) {
        if (cell < 0) return false;
        const HeldCell& held = ExchangedCell(cell);
        return held.content && held.colored && held.color == color;
    };
    for (const int64_t cell : cells) {
        for (size_t straight = 0; straight < 4; ++straight) {
            const int64_t nearCell = NearCell(cell, straight);
            if (nearCell == NoNear) continue;
            ASlotContent* neighbour = nullptr;
            platform::Handle<ASlotContent> handle;
            bool matches = false;
            if (nearCell >= 0) {
                const HeldCell& held = ExchangedCell(nearCell);
                neighbour = held.content;
                handle = held.handle;
                matches = held.matchable && ItemColorUtils::IsMatchWith(held.color, s.Color);
            } else {
                // Neither of the pair: the field has it as the exchange would leave it.
                game::Slot* near = (*_grid[static_cast<size_t>(cell)].slot)[OnlyStraightSides[straight]];
                if (!near) continue;
                neighbour = near->CurrentContent();
                matches = neighbour && neighbour->CanBeMatched && neighbour->Colored() &&
                          ItemColorUtils::IsMatchWith(neighbour->Colored()->Color(), s.Color);
                if (matches) handle = platform::Handle<ASlotContent>(neighbour);
            }
            if (!neighbour || !matches) continue;
            // AllChecked doubles as the list of visited contents, so a neighbour touching several
            // matched cells is judged once.
            if (handle.IsSet() && HoldsLive(s.AllChecked, handle)) continue;
            // In this mode a neighbour is attached only when it stands in a line of its own
            // colour.
            if (onlyMatching) {
                // Solution::IsMatching, from the neighbour's slot.
                if (nearCell < 0 || !ExchangedCell(nearCell).chipOnTop) return unknown();
                // Entered before the verdict, so a neighbour that fails the line test stays listed
                // as considered but is not attached.
                s.AllChecked.push_back(handle);
                const ItemColor color = ExchangedCell(nearCell).color;
                const platform::Vector2Int at = _grid[static_cast<size_t>(nearCell)].slot->Coord();
                bool matching = false;
                for (Side line : OnlyStraightSides) {
                    const platform::Vector2Int step = ToVector2Int(line);
                    // Looks at two cells in one direction: a neighbour at (4, 3) passes when (5,
                    // 3) and (6, 3) have its colour, or likewise on another side.
                    const int64_t first = GridIndexAt(at + step);
                    const int64_t second = GridIndexAt(at + step + step);
                    if (first < 0 || second < 0) continue;
                    if (exactColor(first, color) && exactColor(second, color)) {
                        matching = true;
                        break;
                    }
                }
                if (!matching) continue;
            } else {
                s.AllChecked.push_back(handle);
            }
            s.Adjacencies.push_back(handle);
            s.Affected.push_back(handle);
        }
    }
    return true;
}

// The grid answers only for the manager it was taken from; another manager is asked directly.
game::Slot* MatchAnalizer::ActiveSlotAt(const SlotManager& manager, platform::Vector2Int coord) const {
    if (_gridManager != &manager) return manager.GetActiveSlot(coord);
    const HeldCell* cell = HeldCellAt(coord);
    return cell ? cell->slot : nullptr;
}

void MatchAnalizer::CompleteTrialMatch(Solution& solution) const {
    // A match always lists the examined slot's entry, so a non-empty Affected means it has been
    // completed already (a universal chip's matches are built whole).
    if (!solution.Affected.empty()) return;
    solution.SetAdjacencies(_rule->AdjacenciesBehaviour == Match3SwapRule::AdjacenciesOptions::AttachOnlyMatching);
}

// Exchanges the chips on the board and rereads both cells, as the held grid would otherwise go on
// showing each chip in its former place. A second call undoes the first.
void MatchAnalizer::ExchangeChipsForTrial(game::Slot& a, game::Slot& b) {
    a.ExchangeChipsForTrial(b);
    RereadCell(&a);
    RereadCell(&b);
}

// Remembers the chip falling towards each slot for the length of a waiting update, during which
// _incomingKnown is filled. At other times that array is empty and each call searches afresh.
AChip* MatchAnalizer::IncomingChip(game::Slot* slot) {
    game::Falling* falling = _rule->Falling.get();
    if (!falling) return nullptr;
    // A slot under debugging logs each search.
    const int64_t i = _incomingKnown.empty() || slot->IsDebug ? -1 : GridIndexOf(slot);
    if (i < 0 || static_cast<size_t>(i) >= _incomingKnown.size()) return falling->FindIncomingChip(slot);
    const size_t at = static_cast<size_t>(i);
    // A separate flag is needed because "no chip is coming" is an answer worth remembering too,
    // and it is stored as null.
    if (!_incomingKnown[at]) {
        _incoming[at] = falling->FindIncomingChip(slot);
        _incomingKnown[at] = 1;
    }
    return _incoming[at];
}

// Lets a chip that is still falling lengthen a run in place of the empty slot it will reach. It
// also goes on the awaited list, which tells UpdateMatchInfo that the match is not ready. False
// ends the run.
bool MatchAnalizer::AwaitIncoming(game::Slot* slot, ItemColor color, std::vector<ASlotContent*>& run) {
    AChip* incoming = IncomingChip(slot);
    if (!Matches(incoming, color)) return false;
    run.push_back(incoming);
    _awaitableContentsForMatchAnalize.push_back(incoming);
    return true;
}

bool MatchAnalizer::Matches(const ASlotContent* content, ItemColor color) {
    return content && content->CanBeMatched && content->Colored() &&
           ItemColorUtils::IsMatchWith(color, content->Colored()->Color());
}

// With `wait` set, chips still falling into empty slots take part in the match; without it an
// empty slot ends a run.
platform::Ref<Solution> MatchAnalizer::GetMatchIn(game::Slot* slot, bool wait) {
    if (!_rule || !slot) return nullptr;
    auto manager = _rule->SlotManager();
    if (!manager) return nullptr;
    return GetMatchIn(*manager, slot, wait);
}

// The passed solution serves as the object to reuse and is replaced only when a match is found. A
// result of 0 means no match, and the held grid's manager spares fetching one.
int32_t MatchAnalizer::MatchPotentialIn(game::Slot* slot, platform::Ref<Solution>& solution) {
    if (!_rule || !slot) return 0;
    platform::Ref<SlotManager> manager;
    SlotManager* cells = _gridManager;
    if (!cells) {
        manager = _rule->SlotManager();
        cells = manager.get();
    }
    if (!cells) return 0;
    platform::Ref<Solution> found = GetMatchIn(*cells, slot, false, &solution);
    const int32_t potential = found ? found->Potential : 0;
    if (found) solution = std::move(found);
    return potential > 0 ? potential : 0;
}

// Measures runs to the four sides and squares round the slot, decides which shape counts and fills
// a solution. Without `reuse`, even a lone chip yields a solution, whose potential tells it from a
// match. With `reuse`, a slot without a match yields null and the neighbours are left for later.
platform::Ref<Solution> MatchAnalizer::GetMatchIn(SlotManager& manager, game::Slot* slot, bool wait,
                                                  platform::Ref<Solution>* reuse) {
    if (!slot) return nullptr;
    const platform::Vector2Int at = slot->Coord();
    // A held grid answers for the cells as they are now; the chips still falling into empty
    // ones are read live.
    const bool fromGrid = _gridManager == &manager;
    const HeldCell* own = fromGrid ? HeldCellAt(at) : nullptr;
    // A cell filed for another slot says nothing about this one, so the slot itself is read.
    if (own && own->slot != slot) own = nullptr;
    if (own ? own->held : IsHeld(slot)) return nullptr;
    // The working lists are members shared between calls, so they are emptied here and their
    // contents copied into the solution before the return.
    _squareMapForMatchAnalize.clear();
    _awaitableContentsForMatchAnalize.clear();

    ASlotContent* current = own ? own->content : slot->CurrentContent();
    ASlotContent* content = current;
    const bool awaitsOwn = wait && (own ? own->empty : slot->IsEmpty());
    if (awaitsOwn) {
        AChip* incoming = IncomingChip(slot);
        content = incoming;
        if (incoming && incoming->CanBeMatched) _awaitableContentsForMatchAnalize.push_back(incoming);
    }
    // The chip falling in stands for an empty slot.
    const HeldCell* ownCell = awaitsOwn ? nullptr : own;
    if (ownCell ? !ownCell->matchable : (!content || !content->Colored() || !content->CanBeMatched)) return nullptr;
    const ItemColor color = ownCell ? ownCell->color : content->Colored()->Color();
    if (ItemColorUtils::IsUniversalColor(color)) return GetUniversalMatch(manager, slot, content);

    // Runs, in the board's straight-side order.
    for (size_t i = 0; i < OnlyStraightSides.size(); ++i) {
        std::vector<ASlotContent*>& run = _sidesMapForMatchAnalize[i];
        run.clear();
        const platform::Vector2Int step = ToVector2Int(OnlyStraightSides[i]);
        platform::Vector2Int coord = at;
        if (fromGrid) {
            for (int32_t j = 1; j <= MaxRunSteps; ++j) {
                coord += step;
                const HeldCell* cell = HeldCellAt(coord);
                if (!cell || cell->held) break;
                // While waiting, an empty cell either adds the chip falling into it or ends the
                // run, and the walk goes on past it in the first case.
                if (wait && cell->empty) {
                    if (!AwaitIncoming(cell->slot, color, run)) break;
                    continue;
                }
                if (!cell->matchable || !ItemColorUtils::IsMatchWith(color, cell->color)) break;
                run.push_back(cell->content);
            }
            continue;
        }
        for (int32_t j = 1; j <= MaxRunSteps; ++j) {
            coord += step;
            game::Slot* next = ActiveSlotAt(manager, coord);
            if (!next || IsHeld(next)) break;
            if (wait && next->IsEmpty()) {
                if (!AwaitIncoming(next, color, run)) break;
                continue;
            }
            ASlotContent* c = next->CurrentContent();
            if (!Matches(c, color)) break;
            run.push_back(c);
        }
    }

    // The 2-by-2 blocks with the slot in a corner; chips still falling never make a square.
    if (_rule->Squares) {
        for (Side side : OnlyStraightSides) {
            // The side and the next two eighth turns make one block with the slot: Right gives the
            // offsets (1, 0), (1, 1) and (0, 1).
            const platform::Vector2Int corners[3] = {at + ToVector2Int(side), at + ToVector2Int(RotateSide(side, 1)),
                                                     at + ToVector2Int(RotateSide(side, 2))};
            ASlotContent* found[3] = {};
            bool all = true;
            // Stops at the first corner that does not join; `found` is used only when all three
            // do.
            for (size_t k = 0; k < 3 && all; ++k) {
                if (fromGrid) {
                    const HeldCell* cell = HeldCellAt(corners[k]);
                    all = cell && !cell->held && cell->matchable && ItemColorUtils::IsMatchWith(color, cell->color);
                    found[k] = all ? cell->content : nullptr;
                    continue;
                }
                game::Slot* s = ActiveSlotAt(manager, corners[k]);
                found[k] = s && !IsHeld(s) ? s->CurrentContent() : nullptr;
                all = found[k] && Matches(found[k], color);
            }
            if (!all) continue;
            for (ASlotContent* c : found) _squareMapForMatchAnalize.push_back(c);
        }
    }

    const auto& right = _sidesMapForMatchAnalize[0];
    const auto& top = _sidesMapForMatchAnalize[1];
    const auto& left = _sidesMapForMatchAnalize[2];
    const auto& bottom = _sidesMapForMatchAnalize[3];
    const int32_t r = static_cast<int32_t>(right.size()), l = static_cast<int32_t>(left.size());
    const int32_t t = static_cast<int32_t>(top.size()), b = static_cast<int32_t>(bottom.size());
    const int32_t h = r + l, v = t + b;
    const bool hLine = h >= 2, vLine = v >= 2;
    bool square = !_squareMapForMatchAnalize.empty();
    // Beside an L or T a square is only a corner of it; in a plus it counts.
    if (hLine && vLine && square) square = r == 1 && l == 1 && t == 1 && b == 1;

    const bool match = hLine || vLine || square;
    // Move finding only needs the potential of a cell that makes no match.
    if (reuse && !match) return nullptr;
    platform::Ref<Solution> solution;
    if (reuse) {
        solution = SolutionPool::Recycled(*reuse);
    } else {
        solution = _solutions.Take();
        _solutions.Issued(solution);
    }
    solution->X = at.x;
    solution->Y = at.y;
    solution->Color = color;
    // An empty slot examined while waiting keeps an empty first entry, which still counts.
    solution->Contents.emplace_back(awaitsOwn ? nullptr : current);
    auto addRun = [&](const std::vector<ASlotContent*>& run) {
        for (ASlotContent* c : run) AddUnique(solution->Contents, c);
    };

    if (match) {
        if (hLine && (h >= 3 || !square)) {
            addRun(right);
            addRun(left);
            solution->Horizontal = true;
            solution->HCount = h;
        }
        if (vLine && (v >= 3 || !square)) {
            addRun(top);
            addRun(bottom);
            solution->Vertical = true;
            solution->VCount = v;
        }
        // A square is taken only when neither axis reaches four chips; the test mirrors those of
        // the two lines, so a match is either lined or square.
        if (square && h < 3 && v < 3) {
            addRun(_squareMapForMatchAnalize);
            solution->Square = true;
        }
        // Move finding attaches neighbours only to the match it keeps (CompleteTrialMatch);
        // nothing below reads them.
        if (!reuse) CompleteTrialMatch(*solution);
        solution->Potential = solution->Count();
        if (hLine != vLine && square && (h >= 3 || v >= 3)) solution->Potential += 1;
    } else {
        // Without a match the joined contents are still listed, which lets UpdateMatchInfo file
        // two or more of them as a pair.
        addRun(right);
        addRun(top);
        addRun(left);
        addRun(bottom);
    }

    for (ASlotContent* c : _awaitableContentsForMatchAnalize) solution->Awaitable.emplace_back(c);
    CheckupCombinations(*solution);
    return solution;
}

// Tries the physical colours of the straight neighbours on the universal content and keeps the
// best match, or null when none is made. The colour is really written to the content, so each
// change is followed by a reread. The inner GetMatchIn does not come back here, because the trial
// colour is not universal.
platform::Ref<Solution> MatchAnalizer::GetUniversalMatch(SlotManager& manager, game::Slot* slot, ASlotContent* content) {
    IColored* colored = content->Colored();
    _colorsForUniversalChecking.clear();
    for (Side side : OnlyStraightSides) {
        game::Slot* near = (*slot)[side];
        if (!near) continue;
        const ItemColor c = near->Color();
        if (ItemColorUtils::IsPhysicalColor(c)) _colorsForUniversalChecking.push_back(c);
    }

    _universalResults.clear();
    int32_t best = 0;
    for (ItemColor c : _colorsForUniversalChecking) {
        colored->set_Color(c);
        RereadCell(slot);
        auto result = GetMatchIn(manager, slot, false);
        if (!result || result->Potential <= 0) continue;
        // A match counts only if each of its contents is present and at rest.
        const bool allStatic = std::all_of(result->Contents.begin(), result->Contents.end(), [](const auto& hc) {
            return hc && hc->State() == ASlotContent::ContentState::Static;
        });
        if (!allStatic || result->Potential < best) continue;
        if (result->Potential > best) {
            // A better potential throws out the results so far, and equal ones gather for the
            // choice by size below.
            best = result->Potential;
            _universalResults.clear();
        }
        _universalResults.push_back(std::move(result));
    }
    // Reached after all trials, including fruitless ones, so the content does not keep a borrowed
    // colour.
    colored->set_Color(ItemColor::Universal);
    RereadCell(slot);

    platform::Ref<Solution> chosen;
    // The comparison is strict, so of equally large results the one tried first stays.
    for (auto& result : _universalResults)
        if (!chosen || result->Count() > chosen->Count()) chosen = result;
    _universalResults.clear();
    return chosen;
}

// Gives the solution the special of the first recipe in list order that fits and has one, so the
// order of the recipes decides between several that fit.
void MatchAnalizer::CheckupCombinations(Solution& solution) {
    // A pair or a lone chip is no match, however many chips stand around it.
    if (solution.Count() < 4 || solution.Potential <= 0) return;
    const auto& recipes = _rule->Combinations;
    if (_missingBombLogged.size() < recipes.size()) _missingBombLogged.resize(recipes.size(), false);
    for (size_t i = 0; i < recipes.size(); ++i) {
        const Combination& recipe = recipes[i];
        if (!recipe.Fits(solution, _rule->Squares)) continue;
        if (!recipe.Bomb) {
            // One flag per recipe keeps the error from being logged again at each match that meets
            // it.
            if (!_missingBombLogged[i]) {
                _missingBombLogged[i] = true;
                platform::Debug::LogError(
                    platform::Format("Combination {0} ({1}) has no special template; it is skipped", i,
                                     platform::EnumInfo<Combination::Type>::ToString(recipe.CurrentType)));
            }
            continue;
        }
        solution.Bomb = recipe.Bomb;
        // The special weighs far more than the chips: five contents with a special of potential 2
        // end at 5 + 10 * 2 = 25.
        if (auto* bomb = dynamic_cast<IBomb*>(recipe.Bomb.Get())) solution.Potential += 10 * bomb->Potential();
        return;
    }
}

// Analyses one slot and then, by recursion, the slots of everything its match considered, so one
// call covers a connected group. The solutions gather in _slotSolutions, which the caller empties
// beforehand.
void MatchAnalizer::ExamineGroup(SlotManager& manager, game::Slot* slot, bool wait) {
    auto solution = GetMatchIn(manager, slot, wait);
    _slotSolutions.Push(solution);
    // Marked before the walk goes on; two contents that list each other would otherwise call each
    // other without end.
    MarkChecked(slot);
    if (!solution) return;
    // Depth first through everything the match considered, attached or not.
    for (const auto& h : solution->AllChecked) {
        ASlotContent* content = h.Get();
        game::Slot* next = content ? content->Slot() : nullptr;
        if (next && !IsChecked(next)) ExamineGroup(manager, next, wait);
    }
}

bool MatchAnalizer::SharesWithAwaited(const Solution& solution) const {
    for (const auto& waiting : _awaitSolutions)
        for (const auto& mine : solution.Contents) {
            // The empty entry of an awaited slot names no content, and two such entries must not
            // pass for a shared chip.
            if (!mine) continue;
            for (const auto& theirs : waiting->Contents)
                if (theirs.Get() == mine.Get()) return true;
        }
    return false;
}

// Rebuilds the session's pairs and matches from nothing. Without `wait` each group's match is
// filed at once; with it, a match goes to Matches when its contents are ready and otherwise to
// _awaitSolutions.
void MatchAnalizer::UpdateMatchInfo(bool wait) {
    if (!_rule) return;
    SessionInfo* session = _rule->Current();
    auto manager = _rule->SlotManager();
    if (!session || !manager) return;
    // Nothing below changes the field but a universal chip's trial colours, which are written
    // back to the held grid.
    ActiveCellsHeld cells(*this);
    FieldData& data = SearchRecordOf(*session);
    data.Matches.Clear();
    _awaitSolutions.clear();
    data.Pairs.clear();
    _checkedSlots.clear();
    // Sized by the grid, so it has to come after the hold that builds it.
    _checkedCells.assign(_grid.size(), 0);
    // Nothing a falling chip's search reads changes during the update either.
    _incomingKnown.assign(wait ? _grid.size() : 0, 0);
    _incoming.resize(_incomingKnown.size());
    // Empties the flags on leaving, by whichever way, since a remembered falling chip is no longer
    // true once the board moves on.
    struct IncomingForgotten {
        std::vector<uint8_t>& known;
        ~IncomingForgotten() { known.clear(); }
    } forgotten{_incomingKnown};
    // Moves the slot buffer out of its member for the loop and back at the end. The memory is
    // reused between updates, and nothing called in the loop can refill the list being walked.
    struct SlotsKept {
        std::vector<game::Slot*>& kept;
        std::vector<game::Slot*> slots = std::move(kept);
        ~SlotsKept() { kept = std::move(slots); }
    } active{_activeSlots};
    manager->GetAllActive(active.slots);

    for (game::Slot* slot : active.slots) {
        // A slot reached earlier as part of another slot's group is not examined again.
        if (IsChecked(slot)) continue;
        _slotSolutions.Clear();
        ExamineGroup(*manager, slot, wait);
        const platform::Ref<Solution> top = _slotSolutions.Top();
        if (!top) continue;
        if (top->Potential == 0) {
            // The slot's own content is counted, so a pair means at least one joined neighbour.
            if (top->Count() >= 2) data.Pairs.push_back(top);
            continue;
        }
        if (!wait) {
            data.Matches.Push(top);
            continue;
        }
        // An empty entry counts as not ready, so a match round a slot that is still empty waits.
        auto ready = [](const auto& list) {
            return std::all_of(list.begin(), list.end(), [](const auto& h) { return h && h->ReadyForMatching(); });
        };
        if (top->Awaitable.empty() && ready(top->Contents) && ready(top->Adjacencies)) {
            // A ready match that shares a chip with a waiting one waits for the next update.
            if (!SharesWithAwaited(*top)) data.Matches.Push(top);
            continue;
        }
        // Recorded for the groups examined after it in this pass, which SharesWithAwaited compares
        // with it.
        _awaitSolutions.push_back(top);
    }
}

// Runs a fresh update that does not wait for falling chips and returns its matches, or an empty
// list without a rule or session.
std::vector<platform::Ref<Solution>> MatchAnalizer::FindSolutions() {
    UpdateMatchInfo(false);
    SessionInfo* session = _rule ? _rule->Current() : nullptr;
    if (!session) return {};
    return SearchRecordOf(*session).Matches.ToList();
}

// Asks about the analyser's own rule, whatever is passed in. It stops at the first slot with a
// match and leaves the session's search record as it is.
bool MatchAnalizer::HasAnySolution(LevelRule* rule) {
    (void)rule;
    if (!_rule) return false;
    auto manager = _rule->SlotManager();
    if (!manager) return false;
    for (game::Slot* slot : manager->GetAllActive()) {
        auto solution = GetMatchIn(*manager, slot, false);
        if (solution && solution->Potential > 0) return true;
    }
    return false;
}

}  // namespace game
