/*
 * Keeps the belt piece turned against its tile each frame and thins the belt line on narrow
 * screens. Locking suspends the turning and records the bridge's parent; unlocking restores both,
 * so the lock must come before the bridge is moved elsewhere.
 */
#include "features/topology/PathView.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {
// Narrow screens draw the belt thinner so neighbouring tiles do not overlap.
constexpr float NarrowAspect = 1.5f;
constexpr float NarrowWidthMultiplier = 0.75f;
}  // namespace

void PathView::LockBridge() {
    if (!_bridge) return;
    _bridgeParent = platform::Handle<platform::Transform>(_bridge->parent());
    _lockedBridge = true;
}

void PathView::UnLockBridge() {
    _lockedBridge = false;
    if (!_bridge) return;
    // With no parent on record the bridge goes under the tile itself.
    platform::Transform* parent = _bridgeParent ? _bridgeParent.Get() : transform();
    _bridge->SetParent(parent, true);
    _bridge->set_localPosition(platform::Vector3::zero());
}

void PathView::Start() {
    ASlotModifier::Start();
    if (_widthSet) return;
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    // An aspect of exactly 1.5 still counts as narrow.
    if (!camera || camera->aspect() > NarrowAspect) return;
    platform::Handle<platform::LineRenderer> line = GetComponentInChildren<platform::LineRenderer>(true);
    if (!line) return;
    // The line has no width multiplier of its own: both ends are scaled, once per view.
    line->startWidth *= NarrowWidthMultiplier;
    line->endWidth *= NarrowWidthMultiplier;
    _widthSet = true;
}

void PathView::Update() {
    ASlotModifier::Update();
    if (!_bridge || _lockedBridge) return;
    const platform::Vector3 turn = transform()->localEulerAngles();
    // A tile turned to z = 90 gives the bridge z = -90, and the two cancel out.
    _bridge->set_localEulerAngles({-turn.x, -turn.y, -turn.z});
}

void PathView::OnRemap(platform::ObjectRemap& remap) {
    ASlotModifier::OnRemap(remap);
    remap.Remap(_bridge);
    remap.Remap(_bridgeParent);
}

}  // namespace game
