#pragma once
// Moves one merge item into a slot with tweens and keeps why the item is moving (dragged by a
// touch, flying into a slot or both), switching its drawing layer, forced cover and slot
// indications to match. Owned by its item.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"

namespace platform {
class AnimationCurve;
class Sequence;
}  // namespace platform

namespace game {

class AMergeContent;
class Slot;

enum class MoveReason : int32_t { Drag = 0, Move = 1 };
PLATFORM_ENUM(MoveReason, Drag, Move)

class MergeContentMover {
public:
    explicit MergeContentMover(AMergeContent* self) : _self(self) {}
    MergeContentMover(const MergeContentMover&) = delete;
    MergeContentMover& operator=(const MergeContentMover&) = delete;

    bool IsMoving() const { return !_moveReasons.empty(); }
    bool IsMovingFor(MoveReason reason) const;
    // A negative duration is derived from the distance: short moves take about d / (2 speed),
    // moves near 10 units are quick, and beyond 10 units they take d / (10 speed).
    static float DurationFor(float distance, float speed);
    // The item becomes the slot's block at once and flies to its centre.
    void MoveInto(Slot* slot, float speed, const platform::AnimationCurve* scaleCurve,
                  const platform::AnimationCurve* moveCurve, float duration, std::function<void()> onComplete);
    void StartMove(MoveReason reason);
    void EndMove(MoveReason reason);
    void OnMovingUpdate();
    // Stops a move without finishing it: no ContentMoved, no completion.
    void OnKill();

private:
    AMergeContent* _self;
    std::vector<MoveReason> _moveReasons;
    platform::Ref<platform::Sequence> _animSequence;
};

}  // namespace game
