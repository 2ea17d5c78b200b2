/*
 * Reads touch or mouse input and turns it into calls on the level rule or into click events. Awake
 * picks four reader functions for the platform, so the control methods need not know the device.
 * ControlRoutine is the loop: it waits until control has held steadily, serves the current mode
 * once per frame until control is lost, and ends when the session is gone. GetTouch stores the
 * finger it picks in _touchIndex, which RegularControl passes on to the rule.
 */
#include "board/session/ControlAssistant.h"

#include "board/engine/RunTime.h"
#include "board/engine/WaitWithDelay.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {
struct TapState {
    platform::Event<> onTap;
};
}  // namespace

platform::Event<>& ControlAssistant::OnTap() { return platform::StaticState<TapState>::Get().onTap; }

void ControlAssistant::Awake() {
    AObject::Awake();
    _isMobilePlatform = platform::Application::isMobilePlatform();
    if (_isMobilePlatform) {
        isBegan = [this] {
            // The count is checked first, because without a finger GetTouch returns a default
            // touch whose phase means nothing.
            return platform::Input::touchCount() > 0 && GetTouch().phase == platform::TouchPhase::Began;
        };
        isFinished = [this] {
            return platform::Input::touchCount() > 0 && GetTouch().phase == platform::TouchPhase::Ended;
        };
        isPress = [] { return platform::Input::touchCount() > 0; };
        getPoint = [this] { return BoardPoint(GetTouch().position); };
    } else {
        isBegan = [] { return platform::Input::GetMouseButtonDown(0); };
        isFinished = [] { return platform::Input::GetMouseButtonUp(0); };
        isPress = [] { return platform::Input::GetMouseButton(0); };
        getPoint = [this] {
            const platform::Vector3 mouse = platform::Input::mousePosition();
            return BoardPoint({mouse.x, mouse.y});
        };
    }
    platform::ScreenInfo::set_sleepTimeout(platform::ScreenInfo::NeverSleep);
}

platform::Vector2 ControlAssistant::BoardPoint(platform::Vector2 screen) const {
    if (!controlCamera) return screen;
    // Relies on an orthographic camera, where the ray's origin moves with the screen point; the
    // depth is dropped.
    const platform::Vector3 origin = controlCamera->ScreenPointToRay({screen.x, screen.y, 0.0f}).origin();
    return {origin.x, origin.y};
}

platform::Touch ControlAssistant::GetTouch() {
    const int32_t count = platform::Input::touchCount();
    _touchIndex = 0;
    if (_multitouch && count > 1) {
        for (int32_t i = 0; i < count; ++i)
            if (platform::Input::GetTouch(i).phase != platform::TouchPhase::Stationary) {
                _touchIndex = i;
                break;
            }
    }
    return count > 0 ? platform::Input::GetTouch(_touchIndex) : platform::Touch{};
}

std::vector<platform::RaycastResult> ControlAssistant::GetGraphicsUnder() {
    // isPress alone would miss the frame in which a mouse button goes up, so the release is asked
    // for as well.
    if (!isPress() && !isFinished()) return {};
    platform::Vector2 position;
    if (_isMobilePlatform) {
        if (platform::Input::touchCount() > 0) position = platform::Input::GetTouch(0).position;
    } else {
        const platform::Vector3 mouse = platform::Input::mousePosition();
        position = {mouse.x, mouse.y};
    }
    platform::EventSystem* events = platform::EventSystem::current();
    return events ? events->RaycastAll(position) : std::vector<platform::RaycastResult>{};
}

bool ControlAssistant::IsControl() {
    if (platform::Time::timeScale() <= 0.0f) return false;
    SessionInfo* session = Current();
    return session && session->IsPlaying();
}

platform::Routine ControlAssistant::ControlRoutine(platform::Handle<LevelRule> rule) {
    while (Current()) {
        co_yield platform::Ref<platform::CustomYieldInstruction>(
            platform::MakeRef<WaitWithDelay>([this] { return IsControl(); }, SteadyDelay));
        // A pause or the end of play leaves this loop, and control must then hold for the whole
        // delay again before input is read.
        while (IsControl()) {
            switch (_currentMode) {
                case ControlMode::Click: ClickControl(); break;
                case ControlMode::Regular:
                    // Checked on each pass, since the rule may be destroyed while the routine is
                    // suspended.
                    if (rule) RegularControl(*rule);
                    break;
                case ControlMode::Autopilot: break;
            }
            co_yield nullptr;
        }
    }
}

void ControlAssistant::RegularControl(LevelRule& rule) {
    const bool began = isBegan();
    const bool ended = isFinished();
    bool pressed = false;
    platform::Vector2 point;
    // A touch that has just ended still counts as a finger down, so the release is ruled out
    // first. On that frame the rule gets the end without a press, and the point keeps its default.
    if (!ended && isPress()) {
        pressed = true;
        point = getPoint();
    }
    const auto graphicsUnder = GetGraphicsUnder();
    // _touchIndex is the finger the touch readers above picked last; the mouse readers leave it
    // alone.
    rule.Control(began, pressed, graphicsUnder, point, ended, _touchIndex);
}

void ControlAssistant::ClickControl() {
    if (!isBegan()) return;
    const platform::Vector2 point = getPoint();
    // A zero direction makes the raycast test a single point.
    hit = platform::Physics2D::Raycast(point, {0.0f, 0.0f});
    Slot* slot = nullptr;
    if (hit.collider) slot = hit.collider->GetComponentInParent<Slot>(true).Get();
    // An active slot that is not interactive raises no OnClick at all, while a click outside the
    // active cells reports null. OnTap follows in each of these cases.
    if (!slot || !slot->IsActiveSlot)
        OnClick.Invoke(nullptr);
    else if (Slot::IsInteractive(slot))
        OnClick.Invoke(slot);
    OnTap().Invoke();
}

void ControlAssistant::GloveUse() {
    if (OnGloveUse.Count() > 0) OnGloveUse.Invoke();
}

// Skips the checks of ClickControl: the slot is reported whether or not it is active or
// interactive, and OnTap is not raised.
void ControlAssistant::SimulateClick(platform::Vector2Int coordinate) {
    auto manager = SlotManager();
    OnClick.Invoke(manager ? manager->GetSlot(coordinate) : nullptr);
}

void ControlAssistant::SimulateTap() {
    if (OnTap().Count() > 0) OnTap().Invoke();
}

}  // namespace game
