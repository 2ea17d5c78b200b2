/*
 * Works out where the contents of one cell may fall and which cells a chip leaving it will pass.
 * UpdateFallingSides takes the cell's direction from FieldTopology and rebuilds the list of open
 * sides from the wall entries around it; UpdatePath follows those lists from cell to cell, so they
 * have to be up to date before a path is built. Neighbour links are written to a dictionary and an
 * array together, and one counter shared by all paths advances with each change.
 */
#include "board/slots/FallPath.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/FieldGravity.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/FieldTopology.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"

namespace game {

namespace {

struct NeighbourCount {
    uint64_t changes = 0;
};

void CountNeighbourChange() { ++platform::StaticState<NeighbourCount>::Get().changes; }

}  // namespace

uint64_t FallPath::NeighbourChanges() { return platform::StaticState<NeighbourCount>::Get().changes; }

// Advances the counter even when the same neighbour is set again. Both stores are written here
// because Near reads the array while Slot::ChangeActive walks NearSlot. With Right as zero, Null
// lands at index 0 and Right at index 1; a side outside the nine entries goes into the dictionary
// alone.
void FallPath::SetNear(Side side, Slot* slot) {
    CountNeighbourChange();
    NearSlot[side] = platform::Handle<Slot>(slot);
    const int32_t i = static_cast<int32_t>(side) + 1;
    if (i >= 0 && i < static_cast<int32_t>(_nearBySide.size()))
        _nearBySide[static_cast<size_t>(i)] = platform::Handle<Slot>(slot);
}

void FallPath::ClearNear() {
    CountNeighbourChange();
    NearSlot.Clear();
    _nearBySide.fill(nullptr);
}

Slot* FallPath::Near(Side side) const {
    const int32_t i = static_cast<int32_t>(side) + 1;
    return i >= 0 && i < static_cast<int32_t>(_nearBySide.size()) ? _nearBySide[static_cast<size_t>(i)].Get() : nullptr;
}
namespace {

using platform::Vector2Int;

// An entry holds its own cell's top and left edges, so a cell's bottom edge is the H of the cell
// below and its right edge is the V of the cell to the right.
bool H(const WallSegments& wall) {
    return wall.Horizontal;
}
bool V(const WallSegments& wall) {
    return wall.Vertical;
}
bool E(const WallSegments& wall) {
    return wall.Exists;
}
WallSegments At(Vector2Int c, int dx, int dy) {
    return FieldTopology::WallAt({c.x + dx, c.y + dy});
}

// A diagonal step may pass by either orthogonal neighbour; it is refused when both are walled.
bool Passable(bool verticalRouteWalled, bool horizontalRouteWalled) {
    // The restriction wins over the walls: with it on, no diagonal opens even on a field without
    // walls.
    if (FieldTopology::IsDiagonalFallingRestricted()) return false;
    return !(verticalRouteWalled && horizontalRouteWalled);
}

}  // namespace

// A new path answers null for each side, which may differ from what the cell's former path
// answered, so it counts as a change.
FallPath::FallPath(Slot* slot) : _slot(slot) { CountNeighbourChange(); }

FallPath::~FallPath() {
    // The runtime may be gone already when the last paths go.
    if (platform::StaticState<NeighbourCount>::Exists()) CountNeighbourChange();
}

void FallPath::SetStandartFalling() {
    _fallingSides = {Side::Bottom, Side::BottomLeft, Side::BottomRight};
}

void FallPath::TryAddFallingSide(Side side) {
    if (!HasFallingSide(side)) _fallingSides.push_back(side);
}

bool FallPath::HasFallingSide(Side side) const {
    return std::find(_fallingSides.begin(), _fallingSides.end(), side) != _fallingSides.end();
}

bool FallPath::CanFallBottomRight(const WallSegments& bottom, const WallSegments& right,
                                  const WallSegments& bottomRight) {
    // For a cell at (3,5), the route by the bottom crosses the top edge of (3,4), then the left
    // edge of (4,4); the route by the right crosses the left edge of (4,5), then the top edge of
    // (4,4). One wall on each route closes the diagonal, while two walls on the same route leave
    // it open.
    return Passable(H(bottom) || V(bottomRight), V(right) || H(bottomRight));
}

bool FallPath::CanFallTopLeft(const WallSegments& self, const WallSegments& left, const WallSegments& top) {
    // By the top, a chip crosses the cell's own top edge and then the left edge of the cell above;
    // by the left, its own left edge and then the top edge of the left neighbour.
    return Passable(H(self) || V(top), V(self) || H(left));
}

// Both walls of the route by the bottom neighbour belong to its entry: the entry decides.
bool FallPath::CanFallBottomLeft(const WallSegments& self, const WallSegments& bottom, const WallSegments& bottomLeft) {
    return Passable(E(bottom), V(self) || H(bottomLeft));
}

// Likewise for the route by the right neighbour.
bool FallPath::CanFallTopRight(const WallSegments& self, const WallSegments& right, const WallSegments& topRight) {
    return Passable(H(self) || V(topRight), E(right));
}

// Offset (0, -1) is the cell below, since y grows upwards. The straight side is added first and so
// stands ahead of the diagonals in GetFallingSides.
void FallPath::UpdateFallingBottom() {
    const Vector2Int c = Owner()->Coord();
    if (!H(At(c, 0, -1))) TryAddFallingSide(Side::Bottom);
    if (CanFallBottomLeft(At(c, 0, 0), At(c, 0, -1), At(c, -1, -1))) TryAddFallingSide(Side::BottomLeft);
    if (CanFallBottomRight(At(c, 0, -1), At(c, 1, 0), At(c, 1, -1))) TryAddFallingSide(Side::BottomRight);
}

void FallPath::UpdateFallingTop() {
    const Vector2Int c = Owner()->Coord();
    if (!H(At(c, 0, 0))) TryAddFallingSide(Side::Top);
    if (CanFallTopLeft(At(c, 0, 0), At(c, -1, 0), At(c, 0, 1))) TryAddFallingSide(Side::TopLeft);
    if (CanFallTopRight(At(c, 0, 0), At(c, 1, 0), At(c, 1, 1))) TryAddFallingSide(Side::TopRight);
}

void FallPath::UpdateFallingLeft() {
    const Vector2Int c = Owner()->Coord();
    if (!V(At(c, 0, 0))) TryAddFallingSide(Side::Left);
    if (CanFallBottomLeft(At(c, 0, 0), At(c, 0, -1), At(c, -1, -1))) TryAddFallingSide(Side::BottomLeft);
    if (CanFallTopLeft(At(c, 0, 0), At(c, -1, 0), At(c, 0, 1))) TryAddFallingSide(Side::TopLeft);
}

void FallPath::UpdateFallingRight() {
    const Vector2Int c = Owner()->Coord();
    if (!V(At(c, 1, 0))) TryAddFallingSide(Side::Right);
    if (CanFallBottomRight(At(c, 0, -1), At(c, 1, 0), At(c, 1, -1))) TryAddFallingSide(Side::BottomRight);
    if (CanFallTopRight(At(c, 0, 0), At(c, 1, 0), At(c, 1, 1))) TryAddFallingSide(Side::TopRight);
}

void FallPath::UpdateFallingSides() {
    Slot* owner = Owner();
    if (!owner) return;
    const Side direction = FieldTopology::FallDirection(owner->Coord());
    // Emptied before the switch, because the Update methods only add sides. A direction that is
    // not one of the four straight ones leaves the cell with no way out.
    _fallingSides.clear();
    switch (direction) {
        case Side::Right:
            UpdateFallingRight();
            break;
        case Side::Top:
            UpdateFallingTop();
            break;
        case Side::Left:
            UpdateFallingLeft();
            break;
        case Side::Bottom:
            UpdateFallingBottom();
            break;
        default:
            break;
    }
    // New sides may open the way for a chip that is due to come here, so it is told to try again.
    // While the board is being prepared nothing is set moving.
    if (BoardSession::IsPreparing(*owner)) return;
    if (FieldGravity* falling = BoardSession::Falling(*owner))
        if (AChip* incoming = falling->FindIncomingChip(owner)) incoming->Mover().TryFall();
}

// The open sides come from FieldTopology and not from `side`, which only picks the straight step
// that path building tries. If that step is not among the open sides, the path looks to the
// diagonals.
void FallPath::SetFallDirection(Side side) {
    StrightFallDirection = side;
    UpdateFallingSides();
}

void FallPath::UpdatePath() {
    Outcoming.clear();
    if (Slot* owner = Owner()) FillOutcomingRecursive(owner);
}

// A loop that appends to Outcoming without emptying it, which is why UpdatePath clears it first.
// Each visited cell must already have its FallPath.
void FallPath::FillOutcomingRecursive(Slot* s) {
    Slot* owner = Owner();
    while (s) {
        // Meeting a listed cell ends the walk; otherwise fall directions that form a ring would
        // keep it going for ever.
        if (std::any_of(Outcoming.begin(), Outcoming.end(), [&](const auto& h) { return h.Get() == s; }))
            return;
        Outcoming.push_back(platform::Handle<Slot>(s));
        const game::FallPath& path = *s->FallPath;
        Slot* straight =
            path.HasFallingSide(path.StrightFallDirection) ? (*s)[path.StrightFallDirection] : nullptr;
        Slot* next = straight;
        // Null counts as blocked, so a closed side or a missing neighbour leads to the diagonals
        // just as an occupied cell does. Without a falling controller the path ends here.
        if (SlotIsBlocked(straight)) {
            next = nullptr;
            FieldGravity* falling = owner ? BoardSession::Falling(*owner) : nullptr;
            if (falling) {
                for (Slot* candidate : falling->GetOrderedDiagonalOutcoming(s)) {
                    if (SlotIsBlocked(candidate)) continue;
                    AChip* incoming = falling->FindIncomingChip(candidate);
                    if (s->IsDebug || candidate->IsDebug || (incoming && incoming->IsDebug)) {
                        const std::string from = incoming && incoming->LastSlotPosition()
                                                     ? platform::ToString(*incoming->LastSlotPosition())
                                                     : std::string("null");
                        platform::Debug::LogError(Utils::FormatText("Path Incoming for {0}:{1}",
                                                                    platform::ToString(s->Coord()), from));
                    }
                    // A diagonal is taken only if the controller expects this cell's own chip
                    // there, and the first match in its order wins. Cells reached later were found
                    // to hold no chip, so only the starting cell can turn this way.
                    if (incoming && incoming == s->Chip()) {
                        next = candidate;
                        break;
                    }
                }
            }
        }
        if (!next) return;
        if (s->IsDebug)
            platform::Debug::LogError(Utils::FormatText("{0} LASTSIDE:{1} for {2}",
                                                        platform::ToString(s->Coord()), path.LastOutSide,
                                                        platform::ToString(owner->Coord())));
        s = next;
    }
}

bool FallPath::IsBlockedByWall() const {
    Slot* owner = Owner();
    if (!owner) return false;
    return FieldTopology::IsWallBlocking(owner->Coord(), FieldTopology::FallDirection(owner->Coord()));
}

bool FallPath::SlotIsBlocked(Slot* slot) {
    return !slot || !slot->IsActiveSlot || slot->Chip() || !slot->Gravity();
}

// The neighbour links stay; ClearNear is what drops them. With no open sides left, a path stops at
// its first cell unless a diagonal match carries it on, until Slot::Initialize puts the standard
// sides back.
void FallPath::Clear() {
    Outcoming.clear();
    _fallingSides.clear();
    StrightFallDirection = Side::Bottom;
    LastOutSide = Side::Null;
    LastInSide = Side::Null;
}

}  // namespace game
