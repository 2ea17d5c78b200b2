/*
 * Turns fingers or the mouse into input entities, and those into clicks, long presses, camera pans
 * and zooms. ProcessTick raises a tick, which wakes InputSystem to write one entity per pointer;
 * the changed touch components then wake the world, scroll and zoom systems. Pan and zoom only
 * leave a wanted position or size on the camera entity, while the bounce after a zoom tweens the
 * camera's size directly. Released entities stay until InputSystem's Cleanup, so the other systems
 * can still see the release.
 */
#include "world_ui/input/InputSystems.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/Contexts.h"
#include "core/behaviours/CustomInputModule.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/InputMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/input/InputTypes.h"
#include "core/ui/UIServices.h"
#include "core/world/IClickListener.h"
#include "platform/ecs/Group.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/ComponentTween.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "ui/config/MetaLinks.h"

namespace game {

using platform::Handle;
using platform::Vector2;
using platform::Vector3;

namespace {

// Null both when the component is absent and when its controller is gone, so the two tests below
// read as "no windows".
IWindowsController* WindowsOf(Contexts& contexts) {
    GameUIContext& ui = *contexts.gameUI();
    return ui.hasWindowsController() ? ui.windowsController()->value.Get() : nullptr;
}
bool HasActiveWindows(Contexts& contexts) {
    IWindowsController* windows = WindowsOf(contexts);
    return windows && windows->HasActiveWindows();
}
bool HasScrollAllowed(Contexts& contexts) {
    IWindowsController* windows = WindowsOf(contexts);
    return windows && windows->HasScrollAllowed();
}
// Open windows that all block scrolling.
bool WindowsBlockScroll(Contexts& contexts) { return HasActiveWindows(contexts) && !HasScrollAllowed(contexts); }

bool IsImportantAction(Contexts& contexts) { return contexts.metaData()->IsImportantAction(); }

// Null when the component is missing or holds links of another type; callers then go without the
// long-press indicator.
MetaLinks* LinksOf(Contexts& contexts) {
    MetaDataContext& metaData = *contexts.metaData();
    if (!metaData.hasMetaLinks()) return nullptr;
    return dynamic_cast<MetaLinks*>(metaData.metaLinks()->links.Get());
}

bool OnUiLayer(const Handle<platform::GameObject>& target) {
    return target && target->layer() == platform::LayerMask::NameToLayer("UI");
}

IClickListener* ListenerOf(const Handle<platform::GameObject>& target) {
    if (!target) return nullptr;
    Handle<IClickListener> listener = target->GetComponent<IClickListener>();
    return listener.Get();
}

platform::Camera* CameraOf(InputContext& input) { return input.hasCamera() ? input.camera()->value.Get() : nullptr; }

// ReadMouse writes no touch component, so only real touches can be cancelled.
bool IsCancelled(InputEntity* entity) {
    return entity->hasTouch() && entity->touch()->value.phase == platform::TouchPhase::Canceled;
}

}  // namespace

// ---- tuning record ----

namespace InputTuning {

// The reference points into the context's own record or the shared defaults; it is fetched again
// in each Execute, as ProcessTick may replace the record between frames.
const InputParameters& Current(InputContext& input) {
    static const InputParameters defaults{};
    return input.hasInputParameters() ? input.inputParameters()->value : defaults;
}

// Puts the default into each broken field, leaves the others as they are and tells whether
// anything changed.
bool Repair(InputParameters& p) {
    const InputParameters d{};
    bool changed = false;
    auto reset = [&changed](float& field, float value) {
        field = value;
        changed = true;
    };
    // Not-a-number fails every comparison, so each test is written to catch it too.
    if (!(p.orthoZoomSpeed > 0.0f)) reset(p.orthoZoomSpeed, d.orthoZoomSpeed);
    // The limits are reset as a pair because only their relation is tested: with minOrtho 8 and
    // maxOrtho 5 neither can be called the wrong one.
    if (!(p.minOrtho <= p.maxOrtho)) {
        reset(p.minOrtho, d.minOrtho);
        reset(p.maxOrtho, d.maxOrtho);
    }
    if (!(p.bounceTimeZoom >= 0.0f)) reset(p.bounceTimeZoom, d.bounceTimeZoom);
    if (!(p.bounceTimeClamping >= 0.0f)) reset(p.bounceTimeClamping, d.bounceTimeClamping);
    if (!(p.ScrollTime >= 0.0f)) reset(p.ScrollTime, d.ScrollTime);
    if (changed)
        platform::Debug::LogError(
            "InputParameters: orthoZoomSpeed must be above 0, minOrtho at most maxOrtho and durations not negative; "
            "the defaults are used for the broken fields");
    return changed;
}

}  // namespace InputTuning

// ---- ProcessTick ----

ProcessTick::ProcessTick(platform::Ref<Contexts> contexts) : _contexts(std::move(contexts)) {}

void ProcessTick::Initialize() { _contexts->input()->ReplaceTick(0); }

void ProcessTick::Execute() {
    InputContext& input = *_contexts->input();
    // A broken record is mended once, before any system of the frame divides by it.
    if (input.hasInputParameters()) {
        // Mended on a copy and replaced only after a change, so a good record does not look
        // changed to its observers every frame.
        InputParameters parameters = input.inputParameters()->value;
        if (InputTuning::Repair(parameters)) input.ReplaceInputParameters(parameters);
    }
    // Without a new tick InputSystem does not wake, so a pause also stops the reading of touches.
    if (input.isPause()) return;
    input.ReplaceTick(input.hasTick() ? input.tick()->value + 1 : 0);
}

// ---- InputSystem ----

InputSystem::InputSystem(platform::Ref<Contexts> contexts, Handle<CustomInputModule> inputModule)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::Tick())),
      _contexts(std::move(contexts)),
      _inputModule(std::move(inputModule)),
      _touchUp(_contexts->input()->GetGroup(InputMatcher::TouchUp())) {
    // The group above is taken through _contexts because the constructor's argument has already
    // been moved from.
    _touchesCache.reserve(16);
    _doomed.reserve(8);
}

bool InputSystem::Filter(InputEntity* entity) { return entity->hasTick(); }

// The tick entity is only a wake-up signal; its list is not read.
void InputSystem::Execute(std::vector<InputEntity*>&) {
    InputContext& input = *_contexts->input();
    // Dropping the drag anchor ends a pan for good: ScrollSystem sets it again only on a touch
    // down, so a finger held until input returns does not jerk the camera.
    if (input.IsInputFobbiden()) {
        RemoveCameraDrag();
        return;
    }
    if (platform::Input::touchSupported()) ReadTouches();
    else ReadMouse();
    // Zoom mode lasts until the last finger is up. If it ended when one of two lifted, the
    // remaining finger would start to pan. Clearing it is also what wakes ZoomBounceSystem.
    if (platform::Input::touchCount() == 0 && input.isZoomMode()) input.set_isZoomMode(false);
}

InputEntity* InputSystem::EntityFor(int32_t fingerId) {
    auto it = _touchesCache.find(fingerId);
    // Being enabled is not enough, since a destroyed entity may be handed out again for something
    // else. If the cache noted creation index 12 and the entity now has 15, it is a stranger and
    // the finger gets a new one.
    if (it != _touchesCache.end() && it->second.entity->isEnabled() &&
        it->second.entity->creationIndex() == it->second.creationIndex)
        return it->second.entity;
    InputEntity* entity = _contexts->input()->CreateEntity();
    _touchesCache[fingerId] = Cached{entity, entity->creationIndex()};
    return entity;
}

void InputSystem::ReadTouches() {
    const int32_t count = platform::Input::touchCount();
    if (count == 0) {
        RemoveCameraDrag();
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        const platform::Touch touch = platform::Input::GetTouch(i);
        InputEntity* entity = EntityFor(touch.fingerId);
        // Both flags are written every frame, so touch down holds only for the frame in which the
        // finger lands.
        entity->set_isTouchDown(touch.phase == platform::TouchPhase::Began);
        entity->set_isTouchUp(touch.phase == platform::TouchPhase::Ended);
        // A finger first seen in mid-press, for example after input was forbidden, has no start
        // yet and gets its present position and time.
        if (entity->isTouchDown() || !entity->hasStartTouchPosition()) {
            entity->ReplaceTime(platform::Time::time());
            entity->ReplaceStartTouchPosition(Vector3{touch.position.x, touch.position.y, 0.0f});
            // Looked up once per press, so a drag belongs to the object it began on, whatever it
            // passes over later.
            entity->ReplaceTouchTarget(_inputModule ? _inputModule->GetPointerTarget(touch.fingerId)
                                                    : Handle<platform::GameObject>());
        }
        // Replaced even when the finger rests, which wakes WorldInputSystem each frame and lets it
        // time a long press.
        entity->ReplaceTouchPosition(touch.position);
        entity->ReplaceTouch(touch);
        // A cancelled touch is no release: its entity stays cached for the finger, with its start.
        if (entity->isTouchUp()) _touchesCache.erase(touch.fingerId);
    }
}

void InputSystem::ReadMouse() {
    const bool down = platform::Input::GetMouseButtonDown(0);
    const bool up = platform::Input::GetMouseButtonUp(0);
    // In the frame of the release the button is no longer held, so the up flag has to be tested
    // separately or the release would be lost.
    if (!platform::Input::GetMouseButton(0) && !up && !down) return;
    InputEntity* entity = EntityFor(0);
    entity->set_isTouchDown(down);
    entity->set_isTouchUp(up);
    const Vector3 mouse = platform::Input::mousePosition();
    if (down || !entity->hasStartTouchPosition()) {
        entity->ReplaceStartTouchPosition(mouse);
        entity->ReplaceTime(platform::Time::time());
        // The module is asked for pointer -1, while the cache keeps the mouse under 0; the two ids
        // are independent.
        entity->ReplaceTouchTarget(_inputModule ? _inputModule->GetPointerTarget(-1) : Handle<platform::GameObject>());
    }
    entity->ReplaceTouchPosition(Vector2{mouse.x, mouse.y});
    if (up) {
        _touchesCache.erase(0);
        // Removed before ScrollSystem runs, so the frame of the release does not pan.
        RemoveCameraDrag();
    }
}

void InputSystem::RemoveCameraDrag() {
    InputEntity* camera = _contexts->input()->cameraEntity();
    if (camera && camera->hasStartTouchPosition()) camera->RemoveStartTouchPosition();
}

// Destroys the entities of ended touches. They are copied to a list first because destroying one
// changes the group being read.
void InputSystem::Cleanup() {
    _touchUp->GetEntities(_doomed);
    for (InputEntity* entity : _doomed)
        if (entity->isEnabled()) entity->Destroy();
    _doomed.clear();
}

// ---- WorldInputSystem ----

WorldInputSystem::WorldInputSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(
          {InputMatcher::TouchUp().Added(), InputMatcher::TouchDown().Added(), InputMatcher::TouchPosition().Added()})),
      _contexts(std::move(contexts)) {}

// The routine lives on a shared host and uses this system's members, so it must not run on after
// the system is gone.
WorldInputSystem::~WorldInputSystem() {
    if (_routine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_routine);
}

bool WorldInputSystem::Filter(InputEntity* entity) { return entity->hasTouchPosition(); }

void WorldInputSystem::Execute(std::vector<InputEntity*>& entities) {
    Contexts& contexts = *_contexts;
    if (WindowsBlockScroll(contexts) || ContextsFlags::IsLoading(contexts) || IsImportantAction(contexts)) return;
    // With several pointers only the last one collected is heard. The list is not empty, as a
    // reactive system executes only when something was collected.
    InputEntity* entity = entities.back();
    const Handle<platform::GameObject> target = entity->hasTouchTarget() ? entity->touchTarget()->value
                                                                          : Handle<platform::GameObject>();
    // The system took the touch away: an armed long press must not fire from it.
    if (IsCancelled(entity)) {
        StopLongClick();
        return;
    }
    // Tested before touch down, so a press and release within one frame still counts as a click.
    if (entity->isTouchUp()) {
        if (!target) return;
        if (IClickListener* listener = ListenerOf(target)) listener->OnClick();
        StopLongClick();
        return;
    }
    if (entity->isTouchDown()) {
        if (_longClickStarted) StopLongClick();
        if (!target) return;
        IClickListener* listener = ListenerOf(target);
        if (listener && listener->CanLongClick())
            StartLongClick(entity->hasStartTouchPosition() ? entity->startTouchPosition()->value : Vector3{});
        return;
    }
    const Vector3 start = entity->hasStartTouchPosition() ? entity->startTouchPosition()->value : Vector3{};
    const Vector2 now = entity->touchPosition()->value;
    // Moving too far from the start turns the press into a drag, which cancels the wait for the
    // indicator as well as an indicator already showing.
    if ((Vector2{start.x, start.y} - now).magnitude() > maxDelta) StopLongClick();
    if (!_longClickStarted) return;
    const float pressed = entity->hasTime() ? entity->time()->value : platform::Time::time();
    // Counted from the press, not from the indicator's appearance. The indicator must have
    // appeared first, because the routine alone sets _longClickStarted.
    if (platform::Time::time() - pressed > TimeForDecoration) {
        if (!target) return;
        if (IClickListener* listener = ListenerOf(target)) listener->OnLongClick();
        StopLongClick();
    }
}

void WorldInputSystem::StartLongClick(Vector3 touchPosition) {
    Contexts& contexts = *_contexts;
    // A routine still waiting also refuses a new one, so there is at most one at a time.
    if (ContextsFlags::IsLoading(contexts) || ContextsFlags::IsTutorial(contexts) || IsImportantAction(contexts) ||
        HasScrollAllowed(contexts) || !LinksOf(contexts) || _routine)
        return;
    // The system is no scene component, so it borrows the helper to run its routine.
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    _routine = host->StartCoroutine(LongClickRoutine(touchPosition));
}

platform::Routine WorldInputSystem::LongClickRoutine(Vector3 touchPosition) {
    // A tap released during this wait stops the routine and the indicator does not flash up.
    co_yield platform::WaitForSeconds{TimeForStartEffect};
    // Looked up again, as the links may have gone during the wait.
    MetaLinks* links = LinksOf(*_contexts);
    platform::Image* image = links ? links->longClickImage.Get() : nullptr;
    if (!image) {
        // Must be cleared on this exit too, or StartLongClick would take the routine as still
        // waiting and refuse later presses.
        _routine = {};
        co_return;
    }
    image->gameObject()->SetActive(true);
    platform::Transform* indicator = image->transform();
    // The fill is the first child of the indicator's first child; without it the indicator shows
    // but does not fill.
    if (indicator->childCount() > 0 && indicator->GetChild(0)->childCount() > 0) {
        Handle<platform::Image> fill = indicator->GetChild(0)->GetChild(0)->gameObject()->GetComponent<platform::Image>();
        if (fill) {
            // An earlier press may have left its fill tween running, and it would pull against the
            // new one.
            platform::Tweens::Kill(static_cast<const platform::Object*>(fill.Get()));
            fill->set_fillAmount(0.0f);
            // The fill takes the time left after the wait, so it is full about when Execute fires
            // the long click.
            platform::TweenComponent<float>(
                *fill, [](platform::Image& i) { return i.fillAmount(); },
                [](platform::Image& i, float v) { i.set_fillAmount(v); }, 1.0f, TimeForDecoration - TimeForStartEffect);
        }
    }
    if (auto* rect = dynamic_cast<platform::RectTransform*>(indicator)) {
        Handle<platform::Canvas> canvas = image->gameObject()->GetComponentInParent<platform::Canvas>();
        // Converts screen pixels to canvas units: at scale factor 2 a touch at x 600 is placed at
        // 300. No canvas or a factor of 0 counts as 1, which avoids a division by zero.
        const float scale = canvas && canvas->scaleFactor > 0.0f ? canvas->scaleFactor : 1.0f;
        rect->anchoredPosition = Vector2{touchPosition.x, touchPosition.y + IndicatorOffset} / scale;
    }
    // From here on the press is timed by Execute, and StopLongClick has a picture to hide instead
    // of a routine to stop.
    _routine = {};
    _longClickStarted = true;
}

// Fits either stage of a press: before the indicator appears it cancels the wait, afterwards it
// hides the picture.
void WorldInputSystem::StopLongClick() {
    if (_routine) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_routine);
        _routine = {};
    }
    MetaLinks* links = LinksOf(*_contexts);
    if (links && links->longClickImage) {
        links->longClickImage->gameObject()->SetActive(false);
        _longClickStarted = false;
    }
}

// ---- ScrollSystem ----

ScrollSystem::ScrollSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::AllOf({InputMatcher::TouchPosition(), InputMatcher::Time()}))),
      _contexts(std::move(contexts)) {}

bool ScrollSystem::Filter(InputEntity* entity) { return entity->hasTouchPosition() && entity->hasTime(); }

void ScrollSystem::Execute(std::vector<InputEntity*>& entities) {
    // Only a single moving pointer pans; two belong to ZoomSystem.
    if (entities.size() != 1) return;
    Contexts& contexts = *_contexts;
    InputContext& input = *contexts.input();
    if (IsImportantAction(contexts) || ContextsFlags::IsTutorial(contexts) || ContextsFlags::IsLoading(contexts) ||
        WindowsBlockScroll(contexts) || input.isZoomMode())
        return;
    InputEntity* entity = entities.front();
    // The target is the one from the press, so a gesture begun on the interface does not move the
    // world.
    if (entity->hasTouchTarget() && OnUiLayer(entity->touchTarget()->value)) return;
    platform::Camera* camera = CameraOf(input);
    InputEntity* cameraEntity = input.cameraEntity();
    if (!camera || !cameraEntity) return;
    const Vector2 touch = entity->touchPosition()->value;
    // Both points are converted with the camera where it stands now, so its own movement cancels
    // out of their difference.
    const Vector3 now = camera->ScreenToWorldPoint(Vector3{touch.x, touch.y, 0.0f});
    const Vector3 start = camera->ScreenToWorldPoint(entity->hasStartTouchPosition() ? entity->startTouchPosition()->value
                                                                                      : Vector3{touch.x, touch.y, 0.0f});
    // The camera's place at the press is the anchor from which the whole drag is measured.
    if (entity->isTouchDown()) cameraEntity->ReplaceStartTouchPosition(camera->transform()->position());
    const Vector3 diff = now - start;
    // Subtracting makes the world follow the finger: anchor x 10, finger from 2 to 5, so the
    // camera goes to 10 - 3 = 7. With the finger at rest the next frame reads -1 and 2, again a
    // difference of 3, and the camera stays at 7.
    if (cameraEntity->hasStartTouchPosition())
        cameraEntity->ReplaceCameraPosition(cameraEntity->startTouchPosition()->value - diff);
}

// ---- ZoomSystem ----

ZoomSystem::ZoomSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::Touch())), _contexts(std::move(contexts)) {
    if (_contexts->input()->hasCamera()) _camera = _contexts->input()->camera()->value;
}

// Gives the change of the finger gap along its old direction, positive when the fingers spread. A
// gap from (100, 0) to (150, 0) gives 150 - 100 = 50; turned to (0, 100) its share along the old
// direction is 0 and the result is -100.
float ZoomSystem::CountDelta(Vector2 p1s, Vector2 p1e, Vector2 p2s, Vector2 p2e) {
    Vector2 s = p2s - p1s;
    const float a = s.magnitude();
    // Fingers that were on one point have no direction, so the x axis stands in: a new gap of (30,
    // 40) then gives 30.
    if (a < std::numeric_limits<float>::denorm_min()) s = Vector2{1.0f, 0.0f};
    const Vector2 e = p2e - p1e;
    const float b = e.magnitude();
    return b * Vector2::Dot(e.normalized(), s.normalized()) - a;
}

bool ZoomSystem::Filter(InputEntity* entity) { return entity->hasTouch(); }

void ZoomSystem::Execute(std::vector<InputEntity*>& entities) {
    if (entities.size() != 2) return;
    Contexts& contexts = *_contexts;
    InputContext& input = *contexts.input();
    // Stricter than the pan: any active window stops a zoom, even one that allows scrolling.
    if (IsImportantAction(contexts) || ContextsFlags::IsTutorial(contexts) || ContextsFlags::IsLoading(contexts) ||
        HasActiveWindows(contexts))
        return;
    InputEntity* first = entities[0];
    InputEntity* second = entities[1];
    if (first->hasTouchTarget() && OnUiLayer(first->touchTarget()->value)) return;
    const InputParameters& tuning = InputTuning::Current(input);
    const Vector2 m1 = first->touch()->value.deltaPosition;
    const Vector2 m2 = second->touch()->value.deltaPosition;
    // The threshold is compared with squared movement, so a value of 4 means 2 pixels. One finger
    // moving enough is sufficient.
    if (m1.sqrMagnitude() < tuning.zoomThreshold && m2.sqrMagnitude() < tuning.zoomThreshold) return;
    // The camera kept from construction is used while it exists, otherwise the context's present
    // one.
    platform::Camera* camera = _camera ? _camera.Get() : CameraOf(input);
    InputEntity* cameraEntity = input.cameraEntity();
    if (!camera || !cameraEntity) return;
    const Vector2 p1e = first->touchPosition()->value;
    const Vector2 p2e = second->touchPosition()->value;
    // The previous positions are rebuilt by taking each finger's last movement off its present
    // position.
    const float delta = CountDelta(p1e - m1, p1e, p2e - m2, p2e);
    cameraEntity->ReplaceCameraZoom(CalculateNewOrtho(camera->orthographicSize, delta, tuning.orthoZoomSpeed));
    // In place: the next pan must not see a moved start as a new drag.
    for (InputEntity* entity : {first, second})
        if (entity->hasStartTouchPosition()) {
            const Vector2 p = entity->touchPosition()->value;
            entity->startTouchPosition()->value = Vector3{p.x, p.y, 0.0f};
        }
    // Holds off pans until InputSystem finds no finger left.
    input.set_isZoomMode(true);
}

// ---- ZoomBounceSystem ----

ZoomBounceSystem::ZoomBounceSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector({InputMatcher::ZoomMode().Removed()})),
      _contexts(std::move(contexts)) {}

ZoomBounceSystem::~ZoomBounceSystem() {
    // The completion callback holds a plain pointer to this system, so the tween must end with it.
    if (_tweener) _tweener->Kill();
}

// The collector reports the removal of the zoom flag, so there is no component left to test for.
bool ZoomBounceSystem::Filter(InputEntity*) { return true; }

void ZoomBounceSystem::Execute(std::vector<InputEntity*>&) {
    Contexts& contexts = *_contexts;
    InputContext& input = *contexts.input();
    // A new zoom may have begun since the flag was removed.
    if (IsImportantAction(contexts) || HasActiveWindows(contexts) || input.isZoomMode()) return;
    if (_tweener && _tweener->IsActive()) return;
    platform::Camera* camera = CameraOf(input);
    if (!camera) return;
    const InputParameters& tuning = InputTuning::Current(input);
    const float size = camera->orthographicSize;
    float target;
    // Moves inward by a fixed step, not to the limit, and the limits themselves count: with
    // maxOrtho 10 and bounceDeltaZoom 1 a size of 10 goes to 9, while 9.5 is left alone.
    if (size >= tuning.maxOrtho) target = size - tuning.bounceDeltaZoom;
    else if (size <= tuning.minOrtho) target = size + tuning.bounceDeltaZoom;
    else return;
    _tweener = platform::TweenComponent<float>(
        *camera, [](platform::Camera& c) { return c.orthographicSize; },
        [](platform::Camera& c, float v) { c.orthographicSize = v; }, target, tuning.bounceTimeZoom);
    // A finished tween is killed by the engine; only forget it here.
    _tweener->OnComplete([this] { _tweener = nullptr; });
}

}  // namespace game
