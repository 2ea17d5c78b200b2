#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"

namespace platform {

// ---- controller data ----

AnimatorState& AnimatorController::AddState(std::string stateName, float clipLength, bool loop) {
    AnimatorState s;
    s.motion = AnimationClip::Make(stateName, clipLength, loop);
    s.name = std::move(stateName);
    states.push_back(std::move(s));
    // The reference points into the vector, so it holds only until the next state is added; finish
    // setting up one state before adding another.
    return states.back();
}

AnimatorController& AnimatorController::AddParameter(std::string paramName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// An empty from name is what marks an any-state transition for Step.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

// With duplicate names the first state wins; -1 means not found.
int32_t AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int32_t>(i);
    return -1;
}

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> out;
    // Clips are compared by pointer, so two separate clips with the same name are both listed.
    for (const AnimatorState& s : states)
        if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
    return out;
}

// ---- animator ----

Animator::Animator(const Animator& o)
    : Behaviour(o), IStandIn(o), speed(o.speed), updateMode(o.updateMode),
      keepAnimatorStateOnDisable(o.keepAnimatorStateOnDisable) {
    // Going through the setter gives the copy its own behaviour instances and default parameter
    // values. The source's current state, time and StateEntered subscribers are not carried over.
    set_runtimeAnimatorController(o.controller_);
}

Animator::~Animator() { StandInService::Remove(this); }

// Drops all run state of the old controller and builds one behaviour list per state, in state
// order. Enter, Exit and Step index behaviours_ by state number, so the controller's states must
// be complete before it is assigned. On an inactive animator initialisation waits for OnEnable or
// the first Step.
void Animator::set_runtimeAnimatorController(Ref<AnimatorController> c) {
    controller_ = std::move(c);
    initialized_ = false;
    current_ = -1;
    pendingState_ = -1;
    behaviours_.clear();
    values_.clear();
    if (!controller_) return;
    for (const AnimatorState& s : controller_->states) {
        std::vector<Ref<StateMachineBehaviour>> list;
        for (const StateBehaviourFactory& f : s.behaviours)
            if (f)
                if (Ref<StateMachineBehaviour> b = f()) list.push_back(std::move(b));
        // Pushed even when empty, to keep the lists aligned with the state indices.
        behaviours_.push_back(std::move(list));
    }
    ResetValues();
    if (isActiveAndEnabled()) Initialise();
}

void Animator::ResetValues() {
    values_.assign(controller_ ? controller_->parameters.size() : 0, Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorControllerParameter& p = controller_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// Selects the default state but does not enter it: entering_ leaves OnStateEnter to the next Step.
// Parameter values and a Play made before this point are discarded, which matters for calls on an
// animator that is not yet enabled.
void Animator::Initialise() {
    initialized_ = true;
    pendingState_ = -1;
    ResetValues();
    if (!controller_ || controller_->states.empty()) {
        current_ = -1;
        return;
    }
    const int32_t def = controller_->defaultState.empty() ? 0 : controller_->StateIndex(controller_->defaultState);
    // A default name that matches no state falls back to the first state.
    current_ = def < 0 ? 0 : def;
    stateTime_ = 0.0f;
    entering_ = true;
}

// Restarts without OnStateExit for the state being left, and keeps the existing behaviour
// instances.
void Animator::Rebind() {
    if (controller_) Initialise();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

// Turns a name into an index into values_, or -1, which setters ignore and getters answer with
// false or zero. A parameter of another type counts as missing and logs the same warning.
int32_t Animator::Param(std::string_view name, AnimatorControllerParameterType type) const {
    if (controller_) {
        const auto& ps = controller_->parameters;
        for (size_t i = 0; i < ps.size(); ++i)
            if (ps[i].name == name) {
                if (ps[i].type != type) break;
                // Parameters were added to the controller after the values were sized, so the
                // index might lie outside values_.
                if (values_.size() != ps.size()) return -1;
                return static_cast<int32_t>(i);
            }
    }
    Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.", this);
    return -1;
}

void Animator::SetTrigger(std::string_view n) {
    if (int32_t i = Param(n, AnimatorControllerParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int32_t i = Param(n, AnimatorControllerParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int32_t i = Param(n, AnimatorControllerParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)].b = v;
}
bool Animator::GetBool(std::string_view n) const {
    const int32_t i = Param(n, AnimatorControllerParameterType::Bool);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(std::string_view n, float v) {
    if (int32_t i = Param(n, AnimatorControllerParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].f = v;
}
float Animator::GetFloat(std::string_view n) const {
    const int32_t i = Param(n, AnimatorControllerParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int32_t v) {
    if (int32_t i = Param(n, AnimatorControllerParameterType::Int); i >= 0) values_[static_cast<size_t>(i)].i = v;
}
int32_t Animator::GetInteger(std::string_view n) const {
    const int32_t i = Param(n, AnimatorControllerParameterType::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

bool Animator::HasState(int32_t, std::string_view stateName) const {
    return controller_ && controller_->StateIndex(stateName) >= 0;
}

// Only records the request; a second call before the next Step replaces the first. The layer is
// ignored.
void Animator::Play(std::string_view stateName, int32_t, float normalizedTime) {
    const int32_t s = controller_ ? controller_->StateIndex(stateName) : -1;
    if (s < 0) {
        Debug::LogWarning("Animator.GotoState: State could not be found", this);
        return;
    }
    pendingState_ = s;
    pendingNormalized_ = normalizedTime < 0.0f ? 0.0f : normalizedTime;
}

void Animator::CrossFade(std::string_view stateName, float, int32_t layer, float normalizedTimeOffset) {
    Play(stateName, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float, int32_t layer, float fixedTimeOffset) {
    Play(stateName, layer, 0.0f);
    if (pendingState_ >= 0) {
        const float len = StateLength(pendingState_);
        // Enter takes a normalised time and multiplies it by the length again: an offset of 0.5 s
        // into a 2 s state is stored as 0.25.
        pendingNormalized_ = len > 0.0f ? fixedTimeOffset / len : 0.0f;
    }
}

// Needs a controller and a valid state index. A clip may have length 0, so callers check before
// dividing.
float Animator::StateLength(int32_t state) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    return s.motion ? s.motion->length : 1.0f;
}

AnimatorStateInfo Animator::Info(int32_t state) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
    // The name is a view into the controller's state, so the info must not outlive the controller
    // or a change to its state list.
    info.name = s.name;
    info.length = StateLength(state);
    // Not wrapped for loops: 2.5 s into a 2 s state gives 1.25. A state of zero length counts as
    // finished.
    info.normalizedTime = info.length > 0.0f ? stateTime_ / info.length : 1.0f;
    info.speed = s.speed;
    info.loop = s.motion && s.motion->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t) const { return Info(current_); }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t) const {
    std::vector<AnimatorClipInfo> out;
    if (controller_ && current_ >= 0)
        if (const auto& m = controller_->states[static_cast<size_t>(current_)].motion) out.push_back({m, 1.0f});
    return out;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return controller_ && current_ >= 0 ? controller_->states[static_cast<size_t>(current_)].name : none;
}

// Sets the state and clock first, so callbacks that query the animator already see the new state.
// Behaviours are told before StateEntered subscribers, and clip events at time zero come last.
void Animator::Enter(int32_t state, float normalizedTime) {
    current_ = state;
    stateTime_ = normalizedTime * StateLength(state);
    const AnimatorStateInfo info = Info(state);
    // Behaviours may change the animator; iterate a stable index range.
    const size_t n = behaviours_[static_cast<size_t>(state)].size();
    for (size_t i = 0; i < n; ++i) {
        // The local reference keeps the behaviour alive during its own callback.
        Ref<StateMachineBehaviour> b = behaviours_[static_cast<size_t>(state)][i];
        Guarded([&] { b->OnStateEnter(*this, info, 0); });
    }
    if (!stateEntered_.Empty()) Guarded([&] { stateEntered_.Invoke(info.name); });
    // Starting from -1 lets events at time 0 pass the strict lower bound in FireEvents. When
    // entering at an offset, events up to that offset are skipped.
    if (stateTime_ == 0.0f) FireEvents(-1.0f, 0.0f);
}

void Animator::Exit() {
    if (current_ < 0) return;
    const AnimatorStateInfo info = Info(current_);
    const size_t n = behaviours_[static_cast<size_t>(current_)].size();
    for (size_t i = 0; i < n; ++i) {
        Ref<StateMachineBehaviour> b = behaviours_[static_cast<size_t>(current_)][i];
        Guarded([&] { b->OnStateExit(*this, info, 0); });
    }
}

// Sends the events in the window after from, up to and including to, both in unwrapped state time.
// Time standing still or running backwards sends none. For a looping 2 s clip with an event at
// 0.5, a step from 1.9 to 2.6 visits loops 0 and 1 and fires the event at 2.5.
void Animator::FireEvents(float from, float to) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(current_)];
    if (!s.motion || s.motion->events.empty() || to <= from) return;
    const float len = s.motion->length;
    const bool loop = s.motion->loop && len > 0.0f;
    const int64_t firstLoop = loop ? static_cast<int64_t>(std::floor(std::max(from, 0.0f) / len)) : 0;
    // The tolerance must match the test below. If a step ends just short of a loop boundary, an
    // event at time 0 of the next loop is already due; the following step would reject it as too
    // close to its start, so it would be lost.
    const int64_t lastLoop = loop ? static_cast<int64_t>(std::floor((to + kStandInTimeEpsilon) / len)) : 0;
    for (int64_t k = firstLoop; k <= lastLoop; ++k)
        for (const AnimationEvent& e : s.motion->events) {
            const float at = static_cast<float>(k) * len + e.time;
            if (at > from + kStandInTimeEpsilon && at <= to + kStandInTimeEpsilon) {
                GameObject* go = gameObject();
                Guarded([&] { go->SendMessage(e.functionName, e.parameter, SendMessageOptions::DontRequireReceiver); });
            }
        }
}

// All conditions must hold, and a parameter the controller lacks fails the transition. With no
// conditions and no exit time it passes at once.
bool Animator::Passes(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int32_t i = -1;
        const auto& ps = controller_->parameters;
        for (size_t k = 0; k < ps.size(); ++k)
            if (ps[k].name == c.parameter) i = static_cast<int32_t>(k);
        if (i < 0) return false;
        const Value& v = values_[static_cast<size_t>(i)];
        const auto type = ps[static_cast<size_t>(i)].type;
        const float num = type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
            case AnimatorConditionMode::Less: ok = num < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = num == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = num != c.threshold; break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime) {
        const float len = StateLength(current_);
        const float normalized = len > 0.0f ? stateTime_ / len : 1.0f;
        // The tolerance is in seconds, so it is divided by the length to compare normalised times.
        // An exit time of 0.75 in a 2 s state passes from 1.5 s on and keeps passing, since the
        // time is not wrapped.
        if (normalized + kStandInTimeEpsilon / (len > 0.0f ? len : 1.0f) < t.exitTime) return false;
    }
    return true;
}

void Animator::Take(const AnimatorStateTransition& t) {
    const auto& ps = controller_->parameters;
    // Triggers are cleared before the callbacks run, so one set again in OnStateExit or
    // OnStateEnter survives for a later Step.
    for (const AnimatorCondition& c : t.conditions)
        for (size_t k = 0; k < ps.size(); ++k)
            if (ps[k].name == c.parameter && ps[k].type == AnimatorControllerParameterType::Trigger) values_[k].b = false;
    const int32_t to = controller_->StateIndex(t.to);
    if (to < 0) return;
    Exit();
    Enter(to, 0.0f);
}

void Animator::Step(float dt) {
    if (!controller_ || controller_->states.empty()) return;
    if (!initialized_) Initialise();
    // This reference also keeps the old controller's states and transitions alive while the rest
    // of the step refers to them.
    Ref<AnimatorController> keep = controller_;  // behaviours may swap the controller
    if (entering_) {
        // Cleared before Enter, so a Rebind from a callback can request a new entry for the next
        // step.
        entering_ = false;
        Enter(current_, 0.0f);
        if (controller_ != keep || !initialized_) return;
    }
    // A Play made since initialisation lands here after the default state was entered, so that
    // state gets its enter and exit in the same step.
    if (pendingState_ >= 0) {
        const int32_t s = pendingState_;
        // Cleared first, so a Play from OnStateExit or OnStateEnter is kept for the next step.
        pendingState_ = -1;
        Exit();
        Enter(s, pendingNormalized_);
        if (controller_ != keep) return;
    }
    const AnimatorState& st = controller_->states[static_cast<size_t>(current_)];
    const float prev = stateTime_;
    stateTime_ += dt * speed * st.speed;
    FireEvents(prev, stateTime_);
    if (controller_ != keep) return;
    {
        const AnimatorStateInfo info = Info(current_);
        const size_t n = behaviours_[static_cast<size_t>(current_)].size();
        for (size_t i = 0; i < n; ++i) {
            Ref<StateMachineBehaviour> b = behaviours_[static_cast<size_t>(current_)][i];
            Guarded([&] { b->OnStateUpdate(*this, info, 0); });
        }
    }
    // A Play requested by an event or behaviour takes precedence over transitions and is applied
    // next step.
    if (controller_ != keep || pendingState_ >= 0) return;
    const std::string& name = controller_->states[static_cast<size_t>(current_)].name;
    for (const AnimatorStateTransition& t : controller_->transitions) {
        if (!t.from.empty()) continue;
        // Without this check, a condition that stays true would restart the state on every step.
        if (t.to == name && !t.canTransitionToSelf) continue;
        // At most one transition is taken per step, and the new state starts at time 0 with no
        // leftover time carried over.
        if (Passes(t)) return Take(t);
    }
    for (const AnimatorStateTransition& t : controller_->transitions)
        if (t.from == name && Passes(t)) return Take(t);
}

// Ignores updateMode and also works while disabled, because Step initialises on demand.
void Animator::Update(float deltaTime) { Step(deltaTime); }

// AnimatePhysics runs on scaled time just like Normal.
void Animator::StandInUpdate(float dt, float udt) { Step(updateMode == AnimatorUpdateMode::UnscaledTime ? udt : dt); }

void Animator::OnEnable() {
    StandInService::Add(this);
    if (controller_ && !initialized_) Initialise();
}

void Animator::OnDisable() {
    StandInService::Remove(this);
    // The next OnEnable then starts over in the default state with default parameters. With the
    // flag set, state, time and parameters resume where they stopped.
    if (!keepAnimatorStateOnDisable) initialized_ = false;
}

void Animator::OnDestroy() { StandInService::Remove(this); }

}  // namespace platform
