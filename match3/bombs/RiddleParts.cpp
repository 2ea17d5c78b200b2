/*
 * Points a riddle's flying part at its target and tints its particles. CreateButterfly stores the
 * target point, and Update then keeps turning the part towards it from wherever it is; nothing
 * here moves the part.
 */
#include "match3/bombs/RiddleParts.h"

#include "board/data/RealColors.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Particles.h"
#include "platform/scene/Transform.h"

namespace game {

void RiddlePartBehaviour::CreateButterfly(platform::Transform* target, ItemColor color) {
    ++_flight;
    // The position is copied, so a target that moves later is not followed. With a null target the
    // previous point stays.
    if (target) _targetPosition = target->position();
    if (_isColored) SetColor(color);
    RotateToTarget();
    if (butterflySystem) butterflySystem->Play();
}

void RiddlePartBehaviour::SetColor(ItemColor color) {
    platform::Color tint = platform::Color::white();
    // Unknown is not looked up and stays white.
    if (color != ItemColor::Unknown) RealColors::RiddleBombEffectColors().TryGetValue(color, tint);
    if (butterflySystem) butterflySystem->main.startColor = tint;
    for (const platform::Handle<platform::ParticleSystem>& system : _subsytems)
        if (system) system->main.startColor = tint;
}

void RiddlePartBehaviour::RotateToTarget() {
    const platform::Vector3 position = transform()->position();
    // The angle is measured from the x axis: a target straight above gives 90 degrees, one
    // straight to the left 180.
    const float angle =
        platform::Mathf::Atan2(_targetPosition.y - position.y, _targetPosition.x - position.x) *
        platform::Mathf::Rad2Deg;
    transform()->set_rotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
}

void RiddlePartBehaviour::Update() {
    RotateToTarget();
}

void RiddlePartBehaviour::StopParticles() {
    if (!butterflySystem) return;
    butterflySystem->Stop(true, platform::ParticleSystemStopBehavior::StopEmittingAndClear);
    butterflySystem->Clear(true);
}

void RiddlePartBehaviour::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(butterflySystem);
    for (platform::Handle<platform::ParticleSystem>& system : _subsytems) remap.Remap(system);
}

}  // namespace game
