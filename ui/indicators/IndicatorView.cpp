/*
 * Keeps a marker on screen for a point in the world: at the point while it lies in the usable
 * area, otherwise shrunk at the area's edge in the point's direction. Waking creates a UI entity
 * that carries the view and its anchor, and destruction removes it. GetPositionForIndicator()
 * works in screen pixels, and SetPosition() turns such a position into canvas units and tells the
 * listeners. SetParent() has to supply a rectangle first, or the computed position stays zero. A
 * click records the tap before the window opens, and Kill() ends the marker after a delay.
 */
#include "ui/indicators/IndicatorView.h"

#include <cmath>
#include <limits>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/device/Application.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Async.h"
#include "platform/text/Format.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// Both are passed to the animator as trigger names, so they have to match its controller's
// parameters.
constexpr const char* ClickTrigger = "Click";
constexpr const char* UnSelectedTrigger = "UnSelected";

bool IsFinite(platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The world camera the markers are seen through: the input context's, else the main one.
platform::Camera* WorldCamera() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts && contexts->input()->hasCamera()) {
        // The component can exist while its handle is empty; the main camera then takes over.
        if (platform::Camera* camera = contexts->input()->camera()->value.Get()) return camera;
    }
    return platform::Camera::main().Get();
}

// Waits on the frame loop's clock, not on the marker's object, which a scene end may destroy.
platform::Task<void> RemoveAfter(platform::Handle<IndicatorView> view, int32_t delayMs) {
    co_await platform::Async::Delay(delayMs);
    // The handle is resolved only after the wait, so a marker destroyed in the meantime gives null
    // and is not destroyed again.
    if (IndicatorView* v = view.Get()) platform::Object::Destroy(platform::Handle<platform::Object>(v->gameObject()));
}

}  // namespace

// The entity is left out on purpose of ownership: each marker creates its own on waking, and a
// shared one would be removed when either marker is destroyed.
IndicatorView::IndicatorView(const IndicatorView& o)
    : WindowButton(o),
      root(o.root),
      scaleRoot(o.scaleRoot),
      size(o.size),
      _animator(o._animator),
      awakeAnimation(o.awakeAnimation),
      destroyAnimation(o.destroyAnimation),
      waitHideTask(o.waitHideTask),
      indicatorType(o.indicatorType),
      AnchorPosition(o.AnchorPosition),
      _boundsOffset(o._boundsOffset) {}

float IndicatorView::ParentCanvasScaleFactor() const {
    // SetPosition() divides by this value, so zero, negative, infinite and NaN factors all become
    // 1.
    return _parentCanvasScaleFactor > 0.0f && std::isfinite(_parentCanvasScaleFactor) ? _parentCanvasScaleFactor : 1.0f;
}

// Returns the entity only while it is still the one that was stored. The contexts are checked
// before the pointer is followed, since the entity may not outlive them. The creation index
// catches an entity object that was reused: stored with index 41 and now carrying 57, it gives
// null.
GameUIEntity* IndicatorView::Entity() const {
    if (!_entity || _entityContexts.expired()) return nullptr;
    if (_entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex) return _entity;
    return nullptr;
}

void IndicatorView::set_Entity(GameUIEntity* entity) {
    _entity = entity;
    _entityContexts = entity ? platform::WeakRef<Contexts>(Contexts::sharedInstance()) : platform::WeakRef<Contexts>();
    _entityCreationIndex = entity ? entity->creationIndex() : -1;
}

void IndicatorView::set_InBounds(bool value) {
    _inBounds = value;
    // Only leaving the area resets this scale; the animated shrinking goes through scaleRoot.
    if (!value && root) root->set_localScale(platform::Vector3::one());
}

void IndicatorView::OnAwakeAction() {
    WindowButton::OnAwakeAction();
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts) {
        GameUIEntity* entity = contexts->gameUI()->CreateEntity();
        entity->AddIndicatorView(platform::Handle<IIndicatorView>(static_cast<IIndicatorView*>(this)));
        entity->AddWorldAnchor(AnchorPosition);
        set_Entity(entity);
    }
    _cacheTransform = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(transform()));
    if (platform::Transform* parent = transform()->parent()) {
        // Looks at the direct parent only, and reads the factor once, so a later change of the
        // canvas scale does not reach this marker.
        _parentCanvas = parent->gameObject()->GetComponent<platform::Canvas>();
        if (_parentCanvas) _parentCanvasScaleFactor = _parentCanvas->scaleFactor;
    }
    Show(nullptr);
}

void IndicatorView::OnDestroyAction() {
    WindowButton::OnDestroyAction();
    // Stops the scale tween before its target goes away with the marker.
    if (scaleRoot) platform::DOKill(*scaleRoot);
    // Going through Entity() keeps an entity that now serves another owner from being destroyed
    // here.
    if (GameUIEntity* entity = Entity()) {
        entity->RemoveAllComponents();
        entity->Destroy();
    }
    set_Entity(nullptr);
}

// Gives a position in screen pixels. False means one thing only: the point was moved to the area's
// edge. True covers a point inside the area, a marker outside the viewport and every case that
// could not be computed, where the position is zero.
bool IndicatorView::GetPositionForIndicator(platform::Vector3& position) {
    position = platform::Vector3::zero();
    if (!CanMove() || !_cacheTransform || !_parentRootTransform) return true;
    platform::Camera* camera = WorldCamera();
    if (!camera) return true;
    platform::Vector3 p = camera->WorldToScreenPoint(AnchorPosition);
    p.z = 0.0f;
    if (!IsFinite(p)) return true;
    // Here the projected point is returned as it is, without the edge limit and without changing
    // the in-bounds state or the scale.
    if (!InViewport()) {
        position = p;
        return true;
    }

    const float k = ParentCanvasScaleFactor();
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // Sizes are in canvas units and become pixels through k. On a 1920 by 1080 screen with k 1,
    // size 100 by 120 and a vertical offset of 20, x runs from 50 to 1870 and y from 0 to 940.
    const float sx = size.x * k, sy = size.y * k, oy = _boundsOffset.y * k;
    // The usable area: x from sx/2 to W - sx/2, y from 0 to H - sy - oy.
    const float minX = sx / 2.0f, maxX = w - sx / 2.0f, minY = 0.0f, maxY = h - sy - oy;
    const platform::Vector2 c{w / 2.0f, h / 2.0f};
    // A degenerate area (a zero or too small screen) has no crossing: the zero point.
    if (!(minX < maxX && minY < maxY && c.x >= minX && c.x <= maxX && c.y >= minY && c.y <= maxY)) return true;

    const platform::Vector2 delta{p.x - c.x, p.y - c.y};
    const double distance = std::sqrt(static_cast<double>(delta.x) * delta.x + static_cast<double>(delta.y) * delta.y);
    // The distance from the centre to the area's edge along the ray toward p; a point on the
    // centre itself counts as inside.
    double t = std::numeric_limits<double>::infinity();
    double ux = 0.0, uy = 0.0;
    if (distance > 0.0) {
        ux = delta.x / distance;
        uy = delta.y / distance;
        // Each axis gives the distance to the edge it heads for, and the smallest is where the ray
        // leaves the area. Zero components are skipped, which avoids a division by zero. In the
        // example above, the centre is (960, 540); a point at (2960, 540) has ux 1, so t is 910.
        // Its distance of 2000 is greater, and the marker goes to (1870, 540).
        if (ux > 0.0) t = std::min(t, (static_cast<double>(maxX) - c.x) / ux);
        if (ux < 0.0) t = std::min(t, (static_cast<double>(minX) - c.x) / ux);
        if (uy > 0.0) t = std::min(t, (static_cast<double>(maxY) - c.y) / uy);
        if (uy < 0.0) t = std::min(t, (static_cast<double>(minY) - c.y) / uy);
    }
    // A point exactly on the edge still counts as inside.
    set_InBounds(distance <= t);

    if (_inBounds) {
        position = p;
        NormalScale();
    } else {
        DownScale({delta.x, delta.y});
        position = {static_cast<float>(c.x + ux * t), static_cast<float>(c.y + uy * t), 0.0f};
    }
    return _inBounds;
}

void IndicatorView::SetPosition(platform::Vector3 position) {
    if (!CanMove() || !_cacheTransform) return;
    const float k = ParentCanvasScaleFactor();
    // Pixels back to canvas units: x 1870 at a factor of 2 becomes 935. The listeners get this
    // converted value.
    const platform::Vector2 anchored{position.x / k, position.y / k};
    _cacheTransform->anchoredPosition = anchored;
    OnPositionChanged.Invoke(anchored);
}

void IndicatorView::SetAnchor(platform::Vector3 position) {
    // Character task markers ignore new anchors and keep the one they have.
    if (indicatorType == IndicatorType::CharacterTask) return;
    AnchorPosition = position;
}

void IndicatorView::SetParent(platform::Transform* parent) {
    _parentRootTransform = platform::Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(parent));
}

void IndicatorView::Show(Action callback) {
    if (root) root->gameObject()->SetActive(true);
    // The callback is handed on right after the switch, with no animation waited for. Waking
    // passes null.
    Run(callback);
}

void IndicatorView::Hide(Action callback) {
    if (root) root->gameObject()->SetActive(false);
    Run(callback);
}

void IndicatorView::NormalScale() {
    // The flag lets repeated position updates call this freely: the tween starts only when the
    // state changes, not on each call. DownScale() uses it the same way.
    if (!_isDownScaled) return;
    _isDownScaled = false;
    if (scaleRoot) platform::DOScale(*scaleRoot, 1.0f, ScaleSeconds);
}

void IndicatorView::DownScale(platform::Vector2 direction) {
    (void)direction;
    if (_isDownScaled) return;
    _isDownScaled = true;
    if (scaleRoot) platform::DOScale(*scaleRoot, DownScaleValue, ScaleSeconds);
}

void IndicatorView::ShowAnimation() {
    if (_animator) _animator->SetTrigger(awakeAnimation);
}

void IndicatorView::SetPressedAnimation() {
    if (_animator) _animator->SetTrigger(ClickTrigger);
}

void IndicatorView::SetIdleAnimator() {
    if (_animator) _animator->SetTrigger(UnSelectedTrigger);
}

void IndicatorView::OnClickAction() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (_isFinished || !contexts) return;
    // During an important action or loading the click is dropped whole: no pressed animation, no
    // tap record, no window.
    if (contexts->metaData()->IsImportantAction() || ContextsFlags::IsLoading(*contexts)) return;
    SetPressedAnimation();
    OpenWindow();
}

void IndicatorView::OpenWindow() {
    // Written before the base click action, so whatever that action starts can already read the
    // tap. The world point lies one unit below the anchor: (4, 3, 0) gives (4, 2, 0).
    if (Contexts* contexts = Contexts::sharedInstance().get())
        contexts->input()->ReplaceTapIndicator(GetTapNavigationPoint(), AnchorPosition - platform::Vector3{0.0f, 1.0f, 0.0f});
    WindowButton::OnClickAction();
}

void IndicatorView::OnWindowShownFromSource(IWindow* window) { OnShownWindowAction(window); }

// Releases the pressed look that the click set, once the window is hidden.
void IndicatorView::OnHiddenWindowAction() { SetIdleAnimator(); }

void IndicatorView::CameraToIndicator() {
    _lastCameraCommand = platform::Format("CameraTo({0},{1}, {2})", AnchorPosition, 2, 1.0f);
    platform::dialogue::Sequencer::Play(_lastCameraCommand);
}

void IndicatorView::Kill() {
    // A second call would replay the sound and schedule another removal.
    if (_isFinished) return;
    SharedAudioCalls::PlayAudioClip(TAudio::task_off);
    // The object may be inactive at this point and has to be on for the closing animation to show.
    gameObject()->SetActive(true);
    // Also makes OnClickAction() ignore clicks while the removal is pending.
    _isFinished = true;
    if (_animator) _animator->SetTrigger(destroyAnimation);
    // Nobody waits for this task; the marker stays until waitHideTask milliseconds have passed, so
    // that value has to cover the closing animation.
    RemoveAfter(platform::Handle<IndicatorView>(this), waitHideTask).Forget();
}

void IndicatorView::OnRemap(platform::ObjectRemap& remap) {
    // Only the copied handles are remapped. The cached transform and canvas are found again on
    // waking, and the parent rectangle comes from SetParent().
    WindowButton::OnRemap(remap);
    remap.Remap(root);
    remap.Remap(scaleRoot);
    remap.Remap(_animator);
}

}  // namespace game
