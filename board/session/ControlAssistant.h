#pragma once
// The board's input reader. While a session plays it hands the finger's (or mouse's) press
// state to the level rule every frame (Regular), turns a press into a click on a cell (Click),
// or reads nothing (Autopilot).

#include <cstdint>
#include <functional>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Event.h"
#include "platform/input/Input.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
struct RaycastResult;
}  // namespace platform

namespace game {

class LevelRule;
class Slot;

class ControlAssistant : public AObject {
public:
    enum class ControlMode : int32_t { Regular = 0, Click = 1, Autopilot = 2 };

    // With several fingers down, read the first one that is not resting.
    bool _multitouch = false;
    // The hit of the last click.
    platform::RaycastHit2D hit;
    // Turns screen points into board positions; without one, screen points are used as they are.
    platform::Handle<platform::Camera> controlCamera;
    platform::Handle<game::SessionAssistant> SessionAssistant;
    // A cell was clicked in Click mode; none for a click outside the active cells.
    platform::Event<Slot*> OnClick;
    platform::Event<> OnGloveUse;
    // Raised after every click in Click mode; class-wide, it outlives the board scene.
    static platform::Event<>& OnTap();

    std::function<bool()> isBegan, isFinished, isPress;
    std::function<platform::Vector2()> getPoint;

    void Awake() override;

    void ChangeMode(ControlMode mode) { _currentMode = mode; }
    ControlMode GetMode() const { return _currentMode; }
    int32_t TouchIndex() const { return _touchIndex; }

    platform::Touch GetTouch();
    std::vector<platform::RaycastResult> GetGraphicsUnder();
    // The game runs, a session exists and its rule plays.
    bool IsControl();
    platform::Routine ControlRoutine(platform::Handle<LevelRule> rule);
    void RegularControl(LevelRule& rule);
    void ClickControl();
    void GloveUse();
    void SimulateClick(platform::Vector2Int coordinate);
    void SimulateTap();

    // How long control must hold without a break before input is read.
    static constexpr float SteadyDelay = 0.2f;

private:
    platform::Vector2 BoardPoint(platform::Vector2 screen) const;

    bool _isMobilePlatform = false;
    int32_t _touchIndex = 0;
    ControlMode _currentMode = ControlMode::Regular;
};

}  // namespace game
