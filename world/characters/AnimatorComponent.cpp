/*
 * Drives a character's animator by state name, trigger and playback speed, and reads the state on
 * layer 0 first so that a state already playing is not faded in again. Init records the speed that
 * SetDefaultSpeed goes back to and may subscribe to skipped dialogue lines; OnDestroy takes that
 * subscription back. With no animator set, the playback calls do nothing.
 */
#include "world/characters/AnimatorComponent.h"

#include <algorithm>

#include "core/helpers/AnimationHelpers.h"
#include "platform/base/Event.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

namespace game::Meta::Characters {

bool AnimatorComponent::AnimatorActive() const {
    platform::Animator* animator = Animator.Get();
    return animator && animator->gameObject()->activeInHierarchy();
}

void AnimatorComponent::ToIdle() {
    if (!AnimatorActive()) return;
    platform::Animator& animator = *Animator;
    const std::string_view current = animator.GetCurrentAnimatorStateInfo(0).name;
    // A character in "sneak" or "careful" stays there, since those count as idle; one in "speak"
    // is faded to "idle".
    if (std::find(IdleAnimations.begin(), IdleAnimations.end(), current) != IdleAnimations.end()) return;
    animator.CrossFadeInFixedTime(IdleAnimation, 0.1f);
}

// Unlike ToIdle, only "idle" itself counts: a skipped line ends sneaking and the other idles too.
void AnimatorComponent::OnConversationSkipped(const platform::dialogue::Subtitle& subtitle) {
    (void)subtitle;
    if (!AnimatorActive()) return;
    platform::Animator& animator = *Animator;
    if (animator.GetCurrentAnimatorStateInfo(0).name == IdleAnimation) return;
    animator.CrossFadeInFixedTime(IdleAnimation, 0.1f);
}

void AnimatorComponent::PlayAnimation(std::string_view name, float transitionSeconds) {
    platform::Animator* animator = Animator.Get();
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).name == name) return;
    animator->CrossFadeInFixedTime(name, transitionSeconds);
}

void AnimatorComponent::PlaySpeakAnimation(float deltaHeight) {
    // A difference of 0.5 plays "speak_low" and -0.5 plays "speak_high"; exactly 0.2 or -0.2 still
    // plays "speak".
    if (deltaHeight > 0.2f)
        PlayAnimation(SpeakLowAnimation, 0.1f);
    else if (deltaHeight < -0.2f)
        PlayAnimation(SpeakHighAnimation, 0.1f);
    else
        PlayAnimation(SpeakAnimation, 0.1f);
}

void AnimatorComponent::SetVelocity(float velocity) {
    if (platform::Animator* animator = Animator.Get()) animator->SetFloat("velocity", velocity);
}

void AnimatorComponent::SetTrigger(std::string_view name) {
    if (platform::Animator* animator = Animator.Get()) animator->SetTrigger(name);
}

void AnimatorComponent::ResetTriggers() {
    if (AnimatorActive()) AnimatorExtension::ResetTriggers(*Animator);
}

void AnimatorComponent::Init() {
    // Read before the early return, so the default is taken with or without the subscription. An
    // Init after SetSpeed would take the changed speed as the default.
    if (platform::Animator* animator = Animator.Get()) defaultSpeed_ = animator->speed;
    // A set skipSource_ means the handler is already bound; a second Init must not bind it twice.
    if (!toIdleOnSkipConversation || skipSource_) return;
    skipSource_ = platform::dialogue::ConversationController::Instance();
    if (skipSource_)
        skipSource_->conversationLineCancelled() += platform::Bind(this, &AnimatorComponent::OnConversationSkipped);
}

void AnimatorComponent::SetSpeed(float speed) {
    if (platform::Animator* animator = Animator.Get()) animator->speed = speed;
}

void AnimatorComponent::OnDestroy() {
    // The dialogue system may already be gone.
    if (skipSource_)
        skipSource_->conversationLineCancelled() -= platform::Bind(this, &AnimatorComponent::OnConversationSkipped);
    // Emptied so that a second call does not unsubscribe again.
    skipSource_ = nullptr;
}

void AnimatorComponent::OnRemap(platform::ObjectRemap& remap) { remap.Remap(Animator); }

}  // namespace game::Meta::Characters
