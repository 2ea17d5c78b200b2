/*
 * Runs the flight of an effect from its start to its target and the steps around the landing.
 * Launch starts the Logic coroutine, which asks the subclass's GetNewPosition for each step until
 * the target is reached, then invokes onReach, waits for Death and the closing animation, and sets
 * isComplete. Subclasses draw their flight values in Initialize and supply the path. Effects are
 * reused, so OnKill must put back whatever a flight has changed.
 */
#include "board/contents/effects/StrikeEffect.h"

#include <algorithm>
#include <cmath>

#include "board/contents/Presentation.h"
#include "board/engine/AObject.h"
#include "board/engine/ConsequentRandom.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"

namespace game {

namespace {
// Compared with a squared distance, so the effect counts as landed within 1e-5 units of the
// target.
constexpr float kArrived = 1e-10f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void EffectFlight::Draw(const FloatRange& speed, const FloatRange& angle, const FloatRange& distance,
                        float& drawnSpeed, platform::Vector3& offset, const char* owner) {
    // The draws share one random stream: adding, dropping or reordering one changes what later
    // draws receive.
    drawnSpeed = ConsequentRandom::Range(speed.Min, speed.Max);
    const float degrees = ConsequentRandom::Range(angle.Min, angle.Max);
    const float length = ConsequentRandom::Range(distance.Min, distance.Max);
    // A unit direction scaled by the length: 90 degrees and length 2 give about (0, 2, 0).
    offset = platform::Vector3{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0.0f} * length;
    // Written as a negated test so that NaN is caught as well as zero and negative speeds.
    if (!(drawnSpeed > 0.0f)) {
        platform::Debug::LogError(std::string("The flight speed of ") + owner + " is " + std::to_string(drawnSpeed) +
                                  "; it would never land and flies at 1 instead.");
        drawnSpeed = 1.0f;
    }
}

void StrikeEffect::SetTarget(platform::Transform* node) {
    target = platform::Handle<platform::Transform>(node);
}

// Used when no target node is set; with one, Logic overwrites this position at the start of the
// flight.
void StrikeEffect::SetTarget(platform::Vector3 position) {
    targetPosition = position;
}

platform::Vector3 StrikeEffect::TargetPoint() const {
    platform::Transform* node = target.Get();
    if (!node) return targetPosition;
    if (auto* rect = dynamic_cast<platform::RectTransform*>(node)) {
        // The rectangle is in the node's local space, so its centre is found there and then
        // transformed: x -20 and width 100 give a local centre x of 30.
        const platform::Rect area = platform::RectLayout::GetRect(*rect);
        return rect->TransformPoint({area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f});
    }
    return node->position();
}

void StrikeEffect::Launch() {
    StartFlight();
}

void StrikeEffect::StartFlight() {
    StartCoroutine(Logic());
}

// Moves the first direct child of that name; without a match nothing happens. Logic calls it
// before the first step and after the last, so the parts stay at the two ends instead of
// travelling along.
void StrikeEffect::LeaveBehind(const char* childName) {
    platform::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        platform::Transform* child = own->GetChild(i);
        if (child->gameObject()->name() != childName) continue;
        child->SetParent(own->parent(), true);
        child->gameObject()->SetActive(true);
        // Reparenting has changed the child list being indexed, so the loop must not go on.
        return;
    }
}

platform::Routine StrikeEffect::Logic() {
    if (sound) sound->Play("OnAwake");
    if (animator) animator->Play("OnAwake");
    LeaveBehind("OnAwake");
    startPosition = transform()->position();
    // Sampled once: a node that moves during the flight does not change the landing point.
    if (target) targetPosition = TargetPoint();
    while (true) {
        const platform::Vector3 next = GetNewPosition(targetPosition);
        transform()->set_position(next);
        // Tested after the move and before the yield, so the landing is handled in the same frame
        // as the last step.
        if ((next - targetPosition).sqrMagnitude() < kArrived) break;
        co_yield nullptr;
    }
    LeaveBehind("OnDeath");
    if (sound) sound->Play("OnDeath");
    if (animator) animator->Play("OnDeath");
    onReach.Invoke(this);
    // A handler that killed the effect ended this use; the next one starts afresh.
    if (!isStarted) co_return;
    if (isActiveAndEnabled()) co_yield Death();
    while (animator && !animator->IsComplete("OnDeath")) co_yield nullptr;
    // Set last, so IsComplete() stays false until Death and the "OnDeath" animation are over.
    isComplete = true;
}

platform::Routine StrikeEffect::Death() {
    co_return;
}

void StrikeEffect::OnKill() {
    onReach.Clear();
    isStarted = false;
    AEffect::OnKill();
}

std::vector<std::string> StrikeEffect::GetSoundNames() {
    return {"OnAwake", "OnDeath"};
}

std::vector<std::string> StrikeEffect::GetAnimationNames() {
    return {"OnAwake", "OnDeath"};
}

void NodeEffect::Initialize() {
    trail = GetComponent<platform::TrailRenderer>();
    EffectFlight::Draw(speed, offsetAngle, offsetDistace, _speed, _offset, "a node effect");
    AEffect::Initialize();
    // Turned here already, so the effect need not wait for its first Update to face a target that
    // is set.
    TurnToTarget();
}

platform::Vector3 NodeEffect::GetNewPosition(platform::Vector3 to) {
    // Stepped by the fixed step although called once a rendered frame: the flight lasts a
    // number of frames, not a time.
    _time = std::max(0.0f, _time - platform::Time::fixedDeltaTime() * _speed);
    // With start (0, 0), target (10, 0), offset (0, 4) and _time 0.5 this gives (5, 1). At _time 0
    // the offset and the start drop out and the result is the target itself, which ends the loop
    // in Logic.
    return platform::Vector3::Lerp(to + _offset * _time, startPosition, _time);
}

void NodeEffect::Update() {
    StrikeEffect::Update();
    TurnToTarget();
}

void NodeEffect::TurnToTarget() {
    if (!shouldRotate || !target) return;
    const platform::Vector3 d = target->position() - transform()->position();
    // atan2 gives radians, and dividing by kDegToRad makes degrees. A target up and to the left,
    // at 135 degrees, needs no rotation; one straight above gives 90 - 135 = -45.
    transform()->set_eulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) / kDegToRad - 135.0f});
}

// Logic waits for this before completing, which gives the trail its own duration to fade out.
platform::Routine NodeEffect::Death() {
    if (trail) co_yield AObject::WaitForSecondsAsFixedFrames(trail->time);
}

void NodeEffect::OnKill() {
    // Left at 0, the next flight would land on its first step.
    _time = 1.0f;
    target = nullptr;
    isComplete = false;
    onReach.Clear();
    isStarted = false;
    StrikeEffect::OnKill();
}

void RocketEffect::Initialize() {
    EffectFlight::Draw(speed, offsetAngle, offsetDistace, _speed, offset, "a rocket effect");
    AEffect::Initialize();
}

platform::Vector3 RocketEffect::GetNewPosition(platform::Vector3 to) {
    const float step = _speed * platform::Time::fixedDeltaTime();
    const platform::Vector3 position = transform()->position();
    if (!distance) {
        const float length = offset.magnitude();
        // A zero offset stores 0, which avoids the division here and skips the shrinking below, so
        // the rocket flies straight.
        distance = length == 0.0f ? 0.0f : (to - position).magnitude() / length;
    } else if (*distance != 0.0f) {
        // The offset runs out in about the steps a straight flight would take. At distance 10 and
        // offset length 2 the ratio is 5; a step of 0.5 shrinks the offset by 0.1, so it is gone
        // after 20 steps, as 10 / 0.5 gives.
        offset = platform::Vector3::MoveTowards(offset, platform::Vector3::zero(), step / *distance);
    }
    return platform::Vector3::MoveTowards(position, to + offset, step);
}

void RocketEffect::OnKill() {
    // A reused rocket measures its new flight and is not complete before it has flown.
    distance.reset();
    isComplete = false;
    StrikeEffect::OnKill();
}

}  // namespace game
