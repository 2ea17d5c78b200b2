#pragma once
// Moves one chip of a match-3 board: decides whether it can fall, steps it along its trajectory
// at each fixed step with an acceleration that grows with the slots fallen, hands it from slot
// to slot as it passes their centres, re-plans when the board changes under it and lands it.
// Also plays the punch and hint tweens of the chip's visual root. Owned by its chip.

#include <cstdint>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/Side.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
}

namespace game {

class AChip;
class FieldGravity;
struct PunchEffectByTween;

class ChipMover {
public:
    ChipMover(AChip* self, platform::Ref<FieldGravity> falling);
    ChipMover(const ChipMover&) = delete;
    ChipMover& operator=(const ChipMover&) = delete;

    // The session's falling controller the mover reports to; none outside a match-3 session.
    const platform::Ref<FieldGravity>& Falling() const { return _falling; }
    void set_Falling(platform::Ref<FieldGravity> falling) { _falling = std::move(falling); }

    // The slots of the current fall, beginning with the slot it started from.
    const std::vector<platform::Handle<Slot>>& CurrentTrajectory() const { return _currentTrajectory; }
    // Position in the trajectory of the chip's slot, the slot it is moving into.
    int32_t CurrentIndex() const { return _currentIndex; }
    Side MoveDirection() const { return _moveDirection; }
    bool IsFalling() const { return _moveDirection != Side::Null; }

    // Starts a fall when the chip can fall, else settles it.
    void TryFall();
    // For a chip created above its slot: refuses hits until it first reaches a slot centre.
    void FallIntoSpawnPoint();
    void UpdateTrajectory();
    // Re-plans the rest of the trajectory from the chip's slot. False when the chip's slot was
    // not in the trajectory: the mover has then started over from the chip's slot.
    bool UpdatePath();
    // One fixed step of a fall; called by the falling controller.
    void Update();
    void OnLand();
    void Punch(const PunchEffectByTween& settings);
    void Punch(const PunchEffectByTween& settings, platform::Vector3 angle);
    // Starts the hint wobble towards a side; Null stops it.
    void Hint(Side direction);
    // Stops everything and forgets the fall.
    void Reset();

private:
    void set_MoveDirection(Side value);
    void StartFall();
    void Move(float d);
    bool HasReachedSlot() const;
    void Land();
    void HandOver();
    // An index outside the trajectory cannot be stepped: the chip leaves the falling set and
    // tries its fall again from where it is.
    void StartOver();
    float StepLength();

    platform::Ref<FieldGravity> _falling;
    AChip* _self;
    std::vector<platform::Handle<Slot>> _currentTrajectory;
    int32_t _currentIndex = 0;
    Side _strightMoveDirection = Side::Null;
    Side _moveDirection = Side::Null;
    bool _moveStartWasCalled = false;
    bool _badStepReported = false;
    platform::Ref<platform::Sequence> _punchSequence;
    platform::Ref<platform::Sequence> _hintSequence;
};

}  // namespace game
