#pragma once
// A cell's falling topology: its neighbours by side, the straight fall direction, the sides
// through which contents may leave it (cut by walls and the diagonal restriction) and the path
// a chip leaving it will follow.

#include <array>
#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/Side.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace game {

struct WallSegments;

class FallPath {
public:
    explicit FallPath(Slot* slot);
    ~FallPath();
    FallPath(const FallPath&) = delete;
    FallPath& operator=(const FallPath&) = delete;
    // How many times any path's neighbours have changed (SetNear, ClearNear, a path made or
    // dropped) since the runtime began: what a reader found through Near holds while it stays.
    static uint64_t NeighbourChanges();

    // The owner cell first, then each cell a chip from it would pass.
    std::vector<platform::Handle<Slot>> Outcoming;
    // Eight sides plus Null, none at the field's edge. Written through SetNear and ClearNear,
    // which keep the look-up by side in step.
    platform::Dictionary<Side, platform::Handle<Slot>> NearSlot;
    void SetNear(Side side, Slot* slot);
    void ClearNear();
    // The neighbour on the side, without a hash look-up: the fall searches ask for it on every
    // step.
    Slot* Near(Side side) const;
    Side StrightFallDirection = Side::Bottom;
    // Right, the zero side, until cleared.
    Side LastOutSide = Side::Right;
    Side LastInSide = Side::Right;

    void SetStandartFalling();
    void TryAddFallingSide(Side side);
    void UpdateFallingSides();
    void UpdateFallingBottom();
    void UpdateFallingTop();
    void UpdateFallingLeft();
    void UpdateFallingRight();
    static bool CanFallBottomLeft(const WallSegments& self, const WallSegments& bottom, const WallSegments& bottomLeft);
    static bool CanFallBottomRight(const WallSegments& bottom, const WallSegments& right,
                                   const WallSegments& bottomRight);
    static bool CanFallTopLeft(const WallSegments& self, const WallSegments& left, const WallSegments& top);
    static bool CanFallTopRight(const WallSegments& self, const WallSegments& right, const WallSegments& topRight);
    void SetFallDirection(Side side);
    bool HasFallingSide(Side side) const;
    std::vector<Side> GetFallingSides() const { return _fallingSides; }
    void UpdatePath();
    void FillOutcomingRecursive(Slot* slot);
    bool IsBlockedByWall() const;
    static bool SlotIsBlocked(Slot* slot);
    void Clear();

private:
    Slot* Owner() const { return _slot.Get(); }
    platform::Handle<Slot> _slot;
    std::vector<Side> _fallingSides;
    // NearSlot by side, Null first.
    std::array<platform::Handle<Slot>, 9> _nearBySide{};
};

}  // namespace game
