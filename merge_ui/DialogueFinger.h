#pragma once
// The tutorial finger: walks a sprite over board cells and points in a looping tween sequence,
// and tells the board's tap selection how many cells it is engaged with.

#include <cstdint>
#include <vector>

#include "board/engine/DialogueFlags.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sequence;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace game {

class DialogueHelper;

class DialogueFinger : public platform::Behaviour {
public:
    platform::Handle<DialogueHelper> _helper;
    // The fingertip: the tap circle is put there.
    platform::Handle<platform::Transform> _tapPoint;
    platform::Handle<platform::SpriteRenderer> _rend;
    // World points of the running animation; emptied by a hide.
    std::vector<platform::Vector3> positions;
    // The finger's world z, read each time it is enabled.
    float zPosition = 0.0f;
    float _fingerDefaultScaleValue = 1.0f;
    float _fingerTappedScaleValue = 0.9f;
    platform::Ref<platform::Sequence> _helpMoveFingerSequence;
    // Seconds per move.
    float _animTime = 0.9f;
    // Added to x and subtracted from y of each point, so the fingertip, not the sprite's
    // centre, lands on the cell.
    float _xOffset = 0.9f;
    float _yOffset = 0.9f;
    bool _isShowed = false;
    // The dialogue step that showed it; the merge board hides it once the player's successful
    // actions move past this count.
    int32_t _actionIndex = -1;

    DialogueFinger() = default;
    // A copy keeps the template's settings, not the running animation.
    DialogueFinger(const DialogueFinger& o);

    // The number of cells the finger points at; 0 when it is hidden.
    static platform::Event<int>& EngagedSlotsChanged() { return DialogueFlags::Get().engagedSlotsChanged; }

    // Both finish in one step; the animation and the autohide run on as routines of the finger.
    platform::Routine Show(std::vector<platform::Vector2Int> slots, std::vector<platform::Vector3> points,
                           int32_t actionIndex);
    platform::Routine Hide();

    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine Animation();
    platform::Routine ViewDelay(float delay);
    platform::Routine Autohide();
    void BuildSequence();
    void SetAlpha(float alpha);
    void KillSequence();
    void StopRoutines();

    platform::Coroutine _animation;
    platform::Coroutine _viewDelay;
    platform::Coroutine _autohide;
};

}  // namespace game
