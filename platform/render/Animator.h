#pragma once
// The animator stand-in: a controller of states (each with a clip length), parameters and
// transitions, run on scaled time (or unscaled) in the stand-in slot of the update phase while
// the animator is enabled and its object active.
//
// Each update: pending Play/CrossFade applies; the state's time advances by delta x speed; clip
// events crossed fire (SendMessage to the object); state behaviours get OnStateUpdate; then the
// first passing transition is taken, any-state transitions first, then the current state's, in
// the order they were added. A transition's triggers are consumed when it is taken. Transitions
// switch at once (their blend duration is recorded but not played), and behaviours get
// OnStateExit of the old state, then OnStateEnter of the new one.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/render/StandIns.h"
#include "platform/scene/Component.h"

namespace platform {

class Animator;

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    std::any parameter;  // passed to the method; empty for none
};

// A clip as the stand-ins need it: a name, a length and events.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    static Ref<AnimationClip> Make(std::string name, float length, bool loop = false) {
        auto c = std::make_shared<AnimationClip>();
        c->name = std::move(name);
        c->length = length;
        c->loop = loop;
        return c;
    }
};

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.0f;  // whole loops plus the fraction
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 1.0f;
};

// Attached to a state in the controller; each animator gets its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
};

using StateBehaviourFactory = std::function<Ref<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;  // none: length 1 s, not looping
    float speed = 1.0f;
    std::vector<StateBehaviourFactory> behaviours;
};

struct AnimatorStateTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised
    float duration = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
};

// Designer data, shared by every animator that uses it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorStateTransition> transitions;
    std::string defaultState;  // the first state when empty

    AnimatorState& AddState(std::string stateName, float clipLength = 1.0f, bool loop = false);
    AnimatorController& AddParameter(std::string paramName, AnimatorControllerParameterType type);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    // from any state
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    int32_t StateIndex(std::string_view stateName) const;
    // The states' clips in state order (a clip used twice appears once).
    std::vector<Ref<AnimationClip>> animationClips() const;
};

enum class AnimatorUpdateMode : int32_t { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator final : public Behaviour, public IStandIn {
public:
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    Ref<AnimatorController> runtimeAnimatorController() const { return controller_; }
    void set_runtimeAnimatorController(Ref<AnimatorController> c);
    bool isInitialized() const noexcept { return initialized_; }
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Parameters; an unknown name logs a warning and changes nothing, as the engine does.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t v);
    int32_t GetInteger(std::string_view name) const;
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int32_t parameterCount() const { return static_cast<int32_t>(parameters().size()); }
    bool HasState(int32_t layer, std::string_view stateName) const;

    // Applied at the next update (or by Update(0)).
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = 0.0f);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int32_t layer = -1,
                              float fixedTimeOffset = 0.0f);
    // Runs one update of `deltaTime` seconds now.
    void Update(float deltaTime);
    // Back to the default state with default parameters.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layer) const;
    const std::string& CurrentStateName() const;

    template <class T>
    std::vector<Ref<T>> GetBehaviours() const {
        std::vector<Ref<T>> out;
        for (const auto& list : behaviours_)
            for (const auto& b : list)
                if (auto t = std::dynamic_pointer_cast<T>(b)) out.push_back(t);
        return out;
    }

    // After each state entry, with the state's name.
    Event<std::string_view>& StateEntered() noexcept { return stateEntered_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    struct Value {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    int32_t Param(std::string_view name, AnimatorControllerParameterType type) const;
    void Initialise();
    void ResetValues();
    void Enter(int32_t state, float normalizedTime);
    void Exit();
    bool Passes(const AnimatorStateTransition& t) const;
    void Take(const AnimatorStateTransition& t);
    void FireEvents(float fromTime, float toTime);
    AnimatorStateInfo Info(int32_t state) const;
    float StateLength(int32_t state) const;
    void Step(float dt);

    Ref<AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<Ref<StateMachineBehaviour>>> behaviours_;
    int32_t current_ = -1;
    float stateTime_ = 0.0f;
    int32_t pendingState_ = -1;
    float pendingNormalized_ = 0.0f;
    bool initialized_ = false;
    bool entering_ = false;  // the default state's enter runs at the first update
    Event<std::string_view> stateEntered_;
};

}  // namespace platform
