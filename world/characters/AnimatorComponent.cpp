#include "world/characters/AnimatorComponent.h"

#include <algorithm>

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

namespace game::Meta::Characters {

void AnimatorComponent::ToIdle() {
    platform::Animator* animator = Animator.Get();
    if (!animator || !animator->gameObject()->activeInHierarchy()) return;
    const std::string_view current = animator->GetCurrentAnimatorStateInfo(0).name;
    if (std::find(IdleAnimations.begin(), IdleAnimations.end(), current) != IdleAnimations.end()) return;
    animator->CrossFadeInFixedTime(IdleAnimation, 0.1f);
}

void AnimatorComponent::SetVelocity(float velocity) {
    if (platform::Animator* animator = Animator.Get()) animator->SetFloat("velocity", velocity);
}

void AnimatorComponent::SetTrigger(std::string_view name) {
    if (platform::Animator* animator = Animator.Get()) animator->SetTrigger(name);
}

void AnimatorComponent::Init() {
    if (platform::Animator* animator = Animator.Get()) defaultSpeed_ = animator->speed;
}

void AnimatorComponent::SetSpeed(float speed) {
    if (platform::Animator* animator = Animator.Get()) animator->speed = speed;
}

void AnimatorComponent::OnRemap(platform::ObjectRemap& remap) { remap.Remap(Animator); }

}  // namespace game::Meta::Characters
