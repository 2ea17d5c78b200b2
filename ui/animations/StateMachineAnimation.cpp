/*
 * Drives a panel's animator by triggers and learns of the end from state behaviours that signal a
 * stream when their state is entered. Show and Hide find the behaviour of their target state,
 * subscribe the action to it and only then set the trigger, so the entry cannot be missed. Apart
 * from that, loading a meta scene raises a flag that makes the next enable play the first-launch
 * entry again.
 */
#include "ui/animations/StateMachineAnimation.h"

#include "core/ui/UIServices.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace game {

void AnimatorStateTrigger::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& stateInfo,
                                        int32_t layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
    _entered.OnNext(platform::Unit{});
}

platform::StateBehaviourFactory AnimatorStateTrigger::For(std::string state) {
    // The factory keeps its own copy of the name, and each call makes a new behaviour with its own
    // stream.
    return [state = std::move(state)] { return platform::MakeRef<AnimatorStateTrigger>(state); };
}

// A copy reads its own animator's behaviours and holds no reports of the original.
StateMachineAnimation::StateMachineAnimation(const StateMachineAnimation& o)
    : BaseAnimation(o), _animator(o._animator) {}

void StateMachineAnimation::OnStart() {
    Cache();
    if (AnimatorActive()) _animator->SetTrigger(AnimatorTriggerFirst);
    // The flag keeps a repeated OnStart from adding the handler twice and tells OnDestroy whether
    // there is one to remove.
    if (!_sceneSubscribed) {
        platform::SceneManager::sceneLoaded() += platform::Bind(this, &StateMachineAnimation::OnSceneLoaded);
        _sceneSubscribed = true;
    }
}

void StateMachineAnimation::OnSceneLoaded(platform::Scene scene, platform::LoadSceneMode mode) {
    (void)mode;
    // The animator plays its first-launch entry again after a location loads.
    if (SceneNames::IsMetaScene(scene.name())) _firstLaunch = true;
}

void StateMachineAnimation::OnEnable() {
    // A panel may be inactive when the scene loads, so the request waits in the flag until the
    // next enable. The flag starts false, which leaves the very first entry to OnStart.
    if (_firstLaunch && _animator) _animator->SetTrigger(AnimatorTriggerFirst);
    _firstLaunch = false;
}

void StateMachineAnimation::OnDestroy() {
    Dispose();
    if (_sceneSubscribed) {
        // The event is static and outlives this component; a handler left in it would be called on
        // a destroyed object.
        platform::SceneManager::sceneLoaded() -= platform::Bind(this, &StateMachineAnimation::OnSceneLoaded);
        _sceneSubscribed = false;
    }
}

void StateMachineAnimation::Cache() {
    if (triggers.empty()) ReadTriggers();
}

void StateMachineAnimation::ReadTriggers() {
    triggers.clear();
    if (_animator) triggers = _animator->GetBehaviours<AnimatorStateTrigger>();
}

bool StateMachineAnimation::GetTrigger(const std::string& name, platform::Ref<AnimatorStateTrigger>& trigger) const {
    // Cleared before the search, so a caller that gets false also holds null and not a behaviour
    // from an earlier lookup.
    trigger = nullptr;
    if (name.empty()) return false;
    for (const platform::Ref<AnimatorStateTrigger>& t : triggers) {
        if (t && t->stateName == name) {
            trigger = t;
            return true;
        }
    }
    return false;
}

void StateMachineAnimation::Dispose() {
    std::vector<platform::Ref<platform::IDisposable>> held;
    held.swap(_subscriptions);
    for (const platform::Ref<platform::IDisposable>& s : held)
        if (s) s->Dispose();
}

void StateMachineAnimation::Reset() {
    if (!_animator) _animator = GetComponent<platform::Animator>();
}

bool StateMachineAnimation::AnimatorActive() const {
    return _animator && _animator->gameObject()->activeInHierarchy();
}

void StateMachineAnimation::ResetTriggers() {
    if (!_animator) return;
    // A trigger stays set until a transition uses it, so an earlier "Hide" not yet taken could
    // fire after a new "Show". Parameters of other types keep their values.
    for (const platform::AnimatorControllerParameter& p : _animator->parameters())
        if (p.type == platform::AnimatorControllerParameterType::Trigger) _animator->ResetTrigger(p.name);
}

// The trigger must not be null, so callers come here only after GetTrigger has returned true. The
// subscription outlasts the first entry: entering the state twice before the next Show, Hide or
// Play runs the action twice.
platform::Observable<platform::Unit> StateMachineAnimation::Report(const platform::Ref<AnimatorStateTrigger>& trigger,
                                                                   const PostAnimationAction& action) {
    platform::Observable<platform::Unit> stream = trigger->OnStateEnterAsObservable();
    _subscriptions.push_back(stream.Subscribe([action](const platform::Unit&) { Run(action); }));
    return stream;
}

BaseAnimation::Result StateMachineAnimation::Show(PostAnimationAction action) {
    Cache();
    Dispose();
    // The list is read again even when Cache found it filled, so a show listens to the behaviours
    // the animator holds now. Hide works from the cached list.
    ReadTriggers();
    Result result;
    platform::Ref<AnimatorStateTrigger> shown;
    if (GetTrigger(AnimatorStateShown, shown)) {
        // A machine already in the shown state may not enter it again, so waiting could last
        // forever. The action runs at once instead, and the result stays empty.
        if (_animator && _animator->GetCurrentAnimatorStateInfo(0).IsName(AnimatorStateShown))
            Run(action);
        else
            result = Report(shown, action);
    }
    if (AnimatorActive()) ResetTriggers();
    if (_animator) _animator->SetTrigger(AnimatorTriggerShow);
    return result;
}

BaseAnimation::Result StateMachineAnimation::Hide(PostAnimationAction action) {
    Cache();
    Dispose();
    Result result;
    platform::Ref<AnimatorStateTrigger> hidden;
    if (GetTrigger(AnimatorStateHidden, hidden)) result = Report(hidden, action);
    // With an inactive animator no trigger is set, and the action waits until the hidden state is
    // entered or the next call ends the report.
    if (AnimatorActive()) {
        ResetTriggers();
        _animator->SetTrigger(AnimatorTriggerHide);
    }
    return result;
}

BaseAnimation::Result StateMachineAnimation::Play(const std::string& name, PostAnimationAction action) {
    (void)action;
    Cache();
    Dispose();
    ResetTriggers();
    if (_animator) _animator->SetTrigger(name);
    return std::nullopt;
}

}  // namespace game
