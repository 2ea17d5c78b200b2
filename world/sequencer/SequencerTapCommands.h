#pragma once
// The story waits for the player's finger on a world point:
//   ActivateWorldTapPoint(point)      a tap within TapRadius of the point
//   ActivateWorldLongTapPoint(point)  a touch begun there and held for LongTapTime
// The point is a navigation point's name or a vector text; neither ends the command at once. A
// marker object named TapObjectName stands at the point for the presentation to show. While
// the automatic test plays nobody taps: the tap point ends in its first late step, the long tap
// at once.

#include "platform/dialogue/SequencerCommand.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace game {

class SequencerCommandActivateWorldTapPoint : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "ActivateWorldTapPoint";
    static constexpr const char* TapObjectName = "TapStep";
    static constexpr float TapRadius = 1.5f;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The finger's world point is inside the circle around the point.
    bool IsInside(platform::Vector3 world) const;
    // Places (or makes) the marker; false when the point does not resolve (the command stopped).
    bool Prepare();

    platform::Vector3 _tapPosition{};
    platform::Handle<platform::GameObject> _targetGameObject;
    bool autoTest_ = false;
};

class SequencerCommandActivateWorldLongTapPoint final : public SequencerCommandActivateWorldTapPoint {
public:
    static constexpr const char* CommandName = "ActivateWorldLongTapPoint";
    // The world input's long-click time.
    static constexpr float LongTapTime = 0.9f;

    bool isPressed() const noexcept { return _isPressed; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override {}
    void OnCutShort() override;

private:
    void ShowImage(platform::Vector3 world);
    void Release();
    double pressedAt_ = 0.0;
    bool _isPressed = false;
};

}  // namespace game
