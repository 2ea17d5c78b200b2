/*
 * Keeps the camera's view inside the location's bounds, tick by tick. Execute first picks the
 * area: the start bounds, or the full ones once the bounds quest has succeeded. During a drag the
 * view is cut to that area at once; otherwise a view lying outside is limited to a somewhat larger
 * area if it is far out, and a tween eases it back. The quest callback just raises a flag for the
 * next tick to read. Positions are written straight to the camera's transform.
 */
#include "world_ui/camera/CameraPositionClampingSystem.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/InputMatcher.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "world/quests/QuestHelper.h"

namespace game {

namespace {

// Raised to `lo`, then lowered to `hi`: when the range is empty the upper limit wins.
float HoldBetween(float value, float lo, float hi) { return std::min(std::max(value, lo), hi); }

// Where a view outside its bounds eases to on one axis: `offset` inside the edge it crossed. When
// the view fits but not with the offset on both sides, the middle: holding the far limit there
// would put the target on the view itself, restart the move every tick and pin the camera.
float BounceTarget(float value, float lo, float hi, float half, float offset) {
    // For an area from 0 to 20, a half view of 4 and an offset of 1, the range is 5 to 15, so a
    // view at 3 eases to 5. For an area from 0 to 9 the range would be 5 to 4, so the target is
    // the middle, 4.5.
    const float from = lo + half + offset, to = hi - half - offset;
    return from <= to ? HoldBetween(value, from, to) : 0.5f * (lo + hi);
}

float ScreenAspect() {
    // A screen without height counts as square, which avoids a division by zero.
    const int32_t height = platform::Screen::height();
    return height > 0 ? static_cast<float>(platform::Screen::width()) / static_cast<float>(height) : 1.0f;
}

}  // namespace

CameraPositionClampingSystem::CameraPositionClampingSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector(InputMatcher::Tick())),
      _contexts(std::move(contexts)) {
    InputContext* input = _contexts->input();
    // The camera may not exist yet at this point; Execute looks for it again.
    if (input->hasCamera()) _camera = input->camera()->value;

    MetaDataContext* metaData = _contexts->metaData();
    if (metaData->hasParameters())
        if (auto* parameters = dynamic_cast<MetaParameters*>(metaData->parameters()->parameters.Get()))
            _metaParameters = parameters;
    if (!_metaParameters)
        platform::Debug::LogError("CameraPositionClampingSystem: the location has no meta parameters; the start camera bounds hold");
    else if (!_metaParameters->Config)
        platform::Debug::LogError("CameraPositionClampingSystem: the location's meta parameters have no configuration; the start camera bounds hold");
    else
        boundsQuestName = _metaParameters->Config->questName;
    // Without a bounds quest nothing can open the whole area.
    _isFullBounds = !boundsQuestName.empty() && QuestHelper::IsSuccessed(boundsQuestName);
    // Once the full area is open nothing closes it again, so a quest that has already succeeded
    // needs no subscription.
    if (!_isFullBounds && !boundsQuestName.empty())
        platform::dialogue::DialogueManager::Instance().questLog().QuestStateChanged() +=
            platform::Bind(this, &CameraPositionClampingSystem::OnQuestStateChanged);
}

CameraPositionClampingSystem::~CameraPositionClampingSystem() {
    // The tween's completion callback holds this, so the tween must end before the system does.
    KillTween();
    if (!boundsQuestName.empty())
        platform::dialogue::DialogueManager::Instance().questLog().QuestStateChanged() -=
            platform::Bind(this, &CameraPositionClampingSystem::OnQuestStateChanged);
}

void CameraPositionClampingSystem::OnQuestStateChanged(const std::string& quest) {
    // The change need not be a success, so it is just noted here; Execute asks for the outcome.
    if (quest == boundsQuestName) _boundsQuestChanged = true;
}

void CameraPositionClampingSystem::KillTween() {
    if (!_tweener) return;
    // Moved out before the kill, so _tweener is already empty if killing the tween leads back
    // here.
    platform::Ref<platform::Tween> tween = std::move(_tweener);
    if (tween->IsActive()) tween->Kill();
}

// The limits apply to the view's centre, so they lie half a view inside the area. An orthographic
// size of 5 on a 1920x1080 screen gives half a height of 5 and half a width of about 8.89. Without
// a camera both halves are 0.
platform::Vector3 CameraPositionClampingSystem::ApplyBounds(const platform::Bounds& bounds, platform::Vector3 pos) const {
    const platform::Camera* camera = _camera.Get();
    const float halfHeight = camera ? camera->orthographicSize : 0.0f;
    const float halfWidth = halfHeight * ScreenAspect();
    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    return {HoldBetween(pos.x, lo.x + halfWidth, hi.x - halfWidth), HoldBetween(pos.y, lo.y + halfHeight, hi.y - halfHeight),
            pos.z};
}

// The test uses the plain edges, while the target lies a further offset inside them, so a view
// that has eased back does not rest on the limit. The target is filled in whatever the answer.
// When the area is smaller than the view on one axis, no position passes.
bool CameraPositionClampingSystem::Inside(platform::Vector3 pos, platform::Vector3& target) const {
    const platform::Camera* camera = _camera.Get();
    const float halfHeight = camera ? camera->orthographicSize : 0.0f;
    const float halfWidth = halfHeight * ScreenAspect();
    InputContext* input = _contexts->input();
    const float offset = input->hasInputParameters() ? input->inputParameters()->value.bounceBorderOffset
                                                     : InputParameters{}.bounceBorderOffset;
    const platform::Vector3 lo = _cameraAreaBounds.min(), hi = _cameraAreaBounds.max();
    target = {BounceTarget(pos.x, lo.x, hi.x, halfWidth, offset), BounceTarget(pos.y, lo.y, hi.y, halfHeight, offset), pos.z};
    return lo.x + halfWidth <= pos.x && pos.x <= hi.x - halfWidth && lo.y + halfHeight <= pos.y &&
           pos.y <= hi.y - halfHeight;
}

bool CameraPositionClampingSystem::Filter(InputEntity* entity) { return entity->hasTick(); }

void CameraPositionClampingSystem::Execute(std::vector<InputEntity*>&) {
    InputContext* input = _contexts->input();
    if (!_camera && input->hasCamera()) _camera = input->camera()->value;
    platform::Camera* camera = _camera.Get();
    InputEntity* cameraEntity = input->cameraEntity();
    if (!camera || !cameraEntity) return;
    if (!input->hasCameraBounds()) {
        if (!_reportedNoBounds) platform::Debug::LogError("CameraPositionClampingSystem: the location has no camera bounds; the camera is not held");
        // Raised for the system's whole life, so missing bounds are logged once and not on each
        // tick.
        _reportedNoBounds = true;
        return;
    }

    platform::Transform* transform = camera->transform();
    const platform::Vector3 pos = transform->position();
    _cameraAreaBounds = input->cameraBounds()->CameraBounds;
    if (!_isFullBounds) {
        // The quest is asked about after a reported change, not on each tick.
        if (_boundsQuestChanged) {
            _boundsQuestChanged = false;
            _isFullBounds = QuestHelper::IsSuccessed(boundsQuestName);
        }
        if (!_isFullBounds)
            _cameraAreaBounds = input->cameraBounds()->CameraStartBounds;
    }

    // A drag never carries the view out of the bounds.
    if (cameraEntity->hasStartTouchPosition()) {
        // A bounce still running would pull against the finger, so it ends before the drag is
        // limited.
        KillTween();
        transform->set_position(ApplyBounds(_cameraAreaBounds, pos));
        return;
    }

    platform::Vector3 target;
    if (Inside(pos, target)) return;

    const InputParameters parameters = input->hasInputParameters() ? input->inputParameters()->value : InputParameters{};
    // A view far from its target is limited at once, leaving the tween the rest of the way. The
    // area grows about its centre, so an x growth of 2 allows 1 more on each side.
    if (platform::Vector3::Distance(pos, target) > parameters.bounceBorderOffset) {
        const platform::Vector3 grow = _metaParameters && _metaParameters->Config ? _metaParameters->Config->boundsOffset
                                                                                  : MetaConfig{}.boundsOffset;
        const platform::Bounds hard(_cameraAreaBounds.center(), _cameraAreaBounds.size() + grow);
        transform->set_position(ApplyBounds(hard, pos));
    }
    // A remaining glide would push against the tween, so any speed above 0.1 is dropped.
    if (cameraEntity->hasMovementSpeed() && cameraEntity->movementSpeed()->value.magnitude() > 0.1f)
        cameraEntity->ReplaceMovementSpeed(platform::Vector2{0.0f, 0.0f});

    // Restarted every tick while outside, always toward this tick's target.
    KillTween();
    _tweener = platform::DOMove(*transform, target, parameters.bounceTimeClamping);
    platform::Tween* started = _tweener.get();
    // Only the current tween may clear the field; one that has been replaced compares unequal and
    // leaves its successor running.
    _tweener->OnComplete([this, started] {
        if (_tweener.get() != started) return;
        KillTween();
    });
}

}  // namespace game
