#pragma once
// A platform of the moving field: a group of slots that travels along its path through the holes
// of the field, a set number of steps a move, between the player's moves. The slots read the
// slots it carries.

#include <cstdint>
#include <functional>
#include <vector>

#include "board/Fwd.h"
#include "board/contents/ALiveContent.h"
#include "board/slots/SlotLinks.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Fwd.h"

namespace game {

class MovingPlatformData;

class MovingPlatform : public ALiveContent, public SlotPlatform {
public:
    // Its data, shared with the extension's.
    platform::Ref<MovingPlatformData> Data;
    int32_t _movesWaited = 0;
    int32_t _currentPathIndex = 0;
    int32_t _nextAvailableMove = 0;
    int32_t _moveDistanceIndex = 0;
    int32_t _moveDistance = 0;
    // The slots it carries, head first.
    std::vector<platform::Handle<Slot>> Slots;
    const std::vector<platform::Handle<Slot>>& CarriedSlots() const override { return Slots; }
    platform::Handle<Slot> Head;
    bool _isMovingBackward = false;
    // The distinct slots of every cell the platform can cover on its path.
    std::vector<platform::Handle<Slot>> PathSlots;

    // Takes the active slots of the data's head cells; the caller has checked they exist.
    void Init(platform::Ref<MovingPlatformData> data);
    // One turn: waits or takes its next move, then calls back (not while the board is prepared).
    void Move(std::function<void()> callback);
    void UpdateVisual();
    void UpdatePath();

    // The head cell's current path point.
    platform::Vector2Int CurrentPathPoint() const;
    // A step's tween is running.
    bool IsMoving() const;
    // Killed, or on its way out.
    bool IsGone() const { return FreeInPool || _killing; }

    void OnKill() override;

private:
    void ProcessMove(std::function<void()> callback);
    void GiveSlotsBack();

    platform::Ref<platform::Tween> _tween;
    bool _killing = false;
    // The turn's callback while a move is under way, so a kill can still end the turn.
    std::function<void()> _pending;
};

}  // namespace game
