#pragma once
// Plays a panel's show and hide through an animator state machine: sets the "Show" or "Hide"
// trigger and reports when the machine enters its "Shown" or "Hidden" state. Each call ends the
// reports of the previous one.

#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/rx/Subject.h"
#include "ui/animations/BaseAnimation.h"

namespace platform {
struct Scene;
enum class LoadSceneMode;
}  // namespace platform

namespace game {

// A state behaviour of the animator that reports each entry into its state.
class AnimatorStateTrigger : public platform::StateMachineBehaviour {
public:
    explicit AnimatorStateTrigger(std::string state) : stateName(std::move(state)) {}
    std::string stateName;
    platform::Observable<platform::Unit> OnStateEnterAsObservable() const { return _entered.AsObservable(); }
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;

    // A factory for the controller's state, for designer data.
    static platform::StateBehaviourFactory For(std::string state);

private:
    platform::Subject<platform::Unit> _entered;
};

class StateMachineAnimation : public BaseAnimation {
public:
    static constexpr const char* AnimatorTriggerShow = "Show";
    static constexpr const char* AnimatorTriggerFirst = "First_launch";
    static constexpr const char* AnimatorTriggerHide = "Hide";
    static constexpr const char* AnimatorStateShown = "Shown";
    static constexpr const char* AnimatorStateHidden = "Hidden";

    StateMachineAnimation() = default;
    StateMachineAnimation(const StateMachineAnimation& o);

    std::vector<platform::Ref<AnimatorStateTrigger>> triggers;
    platform::Handle<platform::Animator> _animator;

    void OnStart() override;
    Result Show(PostAnimationAction action) override;
    Result Hide(PostAnimationAction action) override;
    // Sets the trigger `name`; the action is not used.
    Result Play(const std::string& name, PostAnimationAction action) override;

    void OnSceneLoaded(platform::Scene scene, platform::LoadSceneMode mode);
    void Cache();
    bool GetTrigger(const std::string& name, platform::Ref<AnimatorStateTrigger>& trigger) const;
    // Ends every held report.
    void Dispose();
    // Editor reset: the own animator when unset.
    void Reset();
    bool firstLaunch() const noexcept { return _firstLaunch; }

    void OnEnable() override;
    // Ends the reports and the scene-loaded subscription (Start implies Awake, so this runs).
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override { remap.Remap(_animator); }

private:
    void ReadTriggers();
    void ResetTriggers();
    bool AnimatorActive() const;
    platform::Observable<platform::Unit> Report(const platform::Ref<AnimatorStateTrigger>& trigger,
                                                const PostAnimationAction& action);

    std::vector<platform::Ref<platform::IDisposable>> _subscriptions;
    bool _firstLaunch = false;
    bool _sceneSubscribed = false;
};

}  // namespace game
