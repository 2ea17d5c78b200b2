#pragma once
// The board content that carries the tutorial finger: made once per board by the first helper
// step of a dialogue and found again by the later ones. It holds the looping mode, the autohide
// switch and the show delay the step copies in, and the tap circle drawn under a single point.

#include <cstdint>
#include <functional>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class DialogueFinger;

class DialogueHelper : public ALiveContent {
public:
    enum class LoopingMode : int32_t { Loop = 0, PingPong = 1, Circle = 2, SeparatedTouch = 3 };
    PLATFORM_NESTED_ENUM(LoopingMode, Loop, PingPong, Circle, SeparatedTouch)

    platform::Handle<DialogueFinger> _finger;
    platform::Handle<platform::GameObject> _tapCircle;
    bool autohide = true;
    // Seconds, counted in fixed steps, before the finger becomes visible.
    float delay = 0.0f;
    LoopingMode loopingMode = LoopingMode::Loop;

    DialogueHelper() = default;
    DialogueHelper(const DialogueHelper&) = default;

    platform::Routine Show(std::vector<platform::Vector2Int> slots, std::vector<platform::Vector3> points,
                           int32_t actionIndex);
    platform::Routine Hide();
    void ShowTapCircle(platform::Vector3 pos);
    void HideTapCircle();
    // Hides the finger, waits the helper's delay and points it at `pos` for the current
    // successful-action count (0 on a board without a merge rule).
    void SetFingerPosition(platform::Vector3 pos);
    // Hides the finger, waits `delay`, then moves it to the point `getPos` gives at that moment.
    void SetFingerPositionWithDelay(std::function<platform::Vector3()> getPos, float delay);

    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine ChangePosition(platform::Vector3 pos);
    platform::Routine ChangePositionWithDelay(std::function<platform::Vector3()> getPos, float delay);
};

}  // namespace game
