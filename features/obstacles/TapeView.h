#pragma once
// How a curtain's tape is drawn: one part per covered slot, each showing a straight piece, a
// corner or the tape's end, turned to follow the path, and the roll-in played on the parts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/Side.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class GameObject;
class Sequence;
}  // namespace platform

namespace game {

class Curtain;

// One piece of tape over one path slot.
class TapePart : public platform::Behaviour {
public:
    enum class Shape : int32_t { Line = 0, Angle = 1, End = 2 };

    platform::Handle<platform::Animator> Animator;
    // Designer values: the three shapes, exactly one shown.
    platform::Handle<platform::GameObject> _line;
    platform::Handle<platform::GameObject> _angle;
    platform::Handle<platform::GameObject> _end;
    // Towards the slot before this one (the cassette for the first part) and the next one (Null
    // for the last part).
    Side Previous = Side::Null;
    Side Next = Side::Null;
    platform::Handle<TapePart> PreviousPart;

    void Embed(Side previous, Side next, TapePart* previousPart);
    void ActivateLine() { Activate(Shape::Line); }
    void ActivateAngle() { Activate(Shape::Angle); }
    void ActivateEnd() { Activate(Shape::End); }
    bool IsAnglePart() const { return _shape == Shape::Angle; }
    Shape ShownShape() const { return _shape; }
    // Plays the roll-in state of the shape shown.
    void AnimateFolding(bool disappear);
    // 0 for no part or one that is not a corner; else 1 or 2 by the corner's turn.
    int32_t GetAngleIndex(const TapePart* part) const;
    // The local turn about the view axis, in degrees, as last set.
    float Angle() const { return _angleDegrees; }
    void SetAngle(float degrees);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Activate(Shape shape);
    void PlayState(const std::string& state);

    Shape _shape = Shape::Line;
    float _angleDegrees = 0.0f;
};

class TapeView : public platform::Behaviour {
public:
    // Seconds of scaled game time from a roll-in to its callback.
    static constexpr float CallBackDelay = 0.25f;

    // Designer values: the part copied once per path slot, and the tape's start at the cassette.
    platform::Handle<TapePart> _partRendPrefab;
    platform::Handle<platform::GameObject> _startTapePart;

    TapeView() = default;
    // A copy gets the designer values, not the parts or the pending call.
    TapeView(const TapeView& o);

    // One part per slot in path order, shaped and turned after the path from the curtain's slot.
    void UpdateView(const std::vector<platform::Handle<game::Slot>>& slots, Curtain* curtain);
    // Plays the roll-in on every part and calls back after CallBackDelay.
    void AnimatedPartDestroy(std::function<void()> callback);
    // Destroys the parts and stops the pending call.
    void OnKill();

    const std::vector<platform::Handle<TapePart>>& Parts() const { return _tapeParts; }
    void OnRemap(platform::ObjectRemap& remap) override;
    void OnDestroy() override;

private:
    // The line rule for part partIndex, by the side given.
    void UpdateRotation(int32_t partIndex, Side previous);
    // The corner table; a Next outside it leaves the turn as it was.
    static void UpdateRotationForAngle(TapePart* part, Side previous, Side next);
    void StopCallBack();

    std::vector<platform::Handle<TapePart>> _tapeParts;
    platform::Ref<platform::Sequence> _callBackTween;
};

}  // namespace game
