#pragma once
// The character's animator behaviour with the game's animation names: idle, work, heal, injure,
// speaking by height difference, the "velocity" parameter, triggers and playback speeds. State
// names are matched on animator layer 0.

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
namespace dialogue {
class ConversationController;
struct Subtitle;
}  // namespace dialogue
}  // namespace platform

namespace game::Meta::Characters {

class AnimatorComponent final : public platform::Behaviour {
public:
    static constexpr std::string_view AnimationHealName = "heal";
    static constexpr std::string_view AnimationInjureName = "injure";
    static constexpr std::array<std::string_view, 4> IdleAnimations = {"idle", "sneak", "idle_trident", "careful"};
    static constexpr std::string_view IdleAnimation = "idle";
    static constexpr std::string_view SpeakAnimation = "speak";
    static constexpr std::string_view SpeakLowAnimation = "speak_low";
    static constexpr std::string_view SpeakHighAnimation = "speak_high";
    static constexpr std::string_view HappyTrigger = "happy";
    static constexpr std::string_view WorkAnimationDefault = "hammering_idle";

    AnimatorComponent() = default;
    // A copy has not subscribed to anything yet.
    AnimatorComponent(const AnimatorComponent& o)
        : Behaviour(o), Animator(o.Animator), toIdleOnSkipConversation(o.toIdleOnSkipConversation),
          defaultSpeed_(o.defaultSpeed_), workAnimation_(o.workAnimation_) {}

    // Designer-set.
    platform::Handle<platform::Animator> Animator;
    bool toIdleOnSkipConversation = false;

    // Once at injection: the animator's current speed becomes the default; with
    // toIdleOnSkipConversation, a skipped conversation line sends the character back to idle.
    void Init();

    // Cross-fades to "idle" in 0.1 s unless an idle state already plays on layer 0 or the
    // animator's object is inactive.
    void ToIdle();
    void PlayHeal() { SetTrigger(AnimationHealName); }
    void PlayInjure() { SetTrigger(AnimationInjureName); }
    void PlayWork() { SetTrigger(workAnimation_); }
    // The trigger PlayWork fires; the default is "hammering_idle".
    void SetWorkAnimation(std::string trigger) { workAnimation_ = std::move(trigger); }
    const std::string& workAnimation() const noexcept { return workAnimation_; }
    // Cross-fades to `name` in `transitionSeconds` (fixed time) unless it is already the state.
    void PlayAnimation(std::string_view name, float transitionSeconds);
    // `deltaHeight`: the speaker's height minus the listener's. Above 0.2 "speak_low", below
    // -0.2 "speak_high", else "speak".
    void PlaySpeakAnimation(float deltaHeight);
    // The float parameter "velocity".
    void SetVelocity(float velocity);
    void SetTrigger(std::string_view name);
    // Every trigger parameter reset, while the animator's object is active.
    void ResetTriggers();

    void SetSpeed(float speed);
    void SetDefaultSpeed() { SetSpeed(defaultSpeed_); }
    float defaultSpeed() const noexcept { return defaultSpeed_; }

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void OnConversationSkipped(const platform::dialogue::Subtitle& subtitle);
    bool AnimatorActive() const;

    float defaultSpeed_ = 1.0f;
    std::string workAnimation_{WorkAnimationDefault};
    platform::Handle<platform::dialogue::ConversationController> skipSource_;  // while subscribed
};

}  // namespace game::Meta::Characters
