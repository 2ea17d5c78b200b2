/*
 * Runs animator state machines frame by frame and checks which state they are in and what they
 * report. Controllers are built in code with parameters, states and transitions, then assigned to
 * an Animator on a new object, and the Runtime's steps move it forward. State behaviours and clip
 * events write to one shared journal, which the fixture clears before each test, so a test can
 * compare the exact order of calls. The frame counts rest on a step of 0.02 s: ten frames play a
 * 0.2 s clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;
// The journal is static because the recorders are created by factories inside a controller, where
// a test has no direct hold on them.
Lines& Journal() {
    static Lines l;
    return l;
}

class Recording final : public StateMachineBehaviour {
public:
    explicit Recording(std::string tag) : tag_(std::move(tag)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int32_t) override {
        Journal().push_back(tag_ + ".enter:" + std::string(info.name));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int32_t) override {
        Journal().push_back(tag_ + ".exit:" + std::string(info.name));
    }

private:
    std::string tag_;
};

// Its method is called by name from a clip event, once it is registered with Messages; the event's
// string arrives as side.
class EventSink final : public Behaviour {
public:
    EventSink() = default;
    EventSink(const EventSink&) = default;
    void Footstep(std::string side) { Journal().push_back("event:" + side); }
};

// A panel controller: Hidden -(Show)-> Showing -(clip end)-> Shown -(Hide)-> Hiding -> Hidden.
Ref<AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Hide", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Speed", AnimatorControllerParameterType::Float);
    // The list holds factories and not instances, so that each Animator using the controller gets
    // its own behaviour objects. Hidden is added first and is the state an Animator starts in. The
    // true makes the clip loop.
    c->AddState("Hidden", 1.0f, true).behaviours.push_back([] { return std::make_shared<Recording>("b"); });
    c->AddState("Showing", 0.2f);
    c->AddState("Shown", 1.0f, true).behaviours.push_back([] { return std::make_shared<Recording>("b"); });
    c->AddState("Hiding", 0.2f);
    c->AddTransition("Hidden", "Showing").conditions.push_back({AnimatorConditionMode::If, "Show", 0.0f});
    // With an exit time and no condition, the transition is taken when the clip has played
    // through.
    c->AddTransition("Showing", "Shown").hasExitTime = true;
    c->AddTransition("Shown", "Hiding").conditions.push_back({AnimatorConditionMode::If, "Hide", 0.0f});
    c->AddTransition("Hiding", "Hidden").hasExitTime = true;
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    // The new object is kept in go so that a test can deactivate it or add components; another
    // call makes go refer to the newer object.
    Handle<Animator> Make(Ref<AnimatorController> c) {
        go = GameObject::Create("panel");
        auto a = go->AddComponent<Animator>();
        a->set_runtimeAnimatorController(std::move(c));
        return a;
    }
    Runtime rt;
    Handle<GameObject> go;
};

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndBehavioursSeeEnterAndExit) {
    auto a = Make(PanelController());
    // The start state can be read as soon as the controller is assigned, before any frame has run.
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    rt.Step();
    EXPECT_EQ(Journal(), (Lines{"b.enter:Hidden"}));
    a->SetTrigger("Show");
    rt.Step();
    EXPECT_EQ(a->CurrentStateName(), "Showing");
    EXPECT_FALSE(a->GetBool("Show"));  // wrong kind: warns, reads false
    rt.StepFrames(10);                 // 0.2 s clip, then the exit-time transition
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    // Showing has no behaviour, so passing through it leaves no line between the exit and the next
    // enter.
    EXPECT_EQ(Journal(), (Lines{"b.enter:Hidden", "b.exit:Hidden", "b.enter:Shown"}));
    // The trigger was consumed: staying in Shown does not replay the show.
    a->SetTrigger("Hide");
    // One frame leaves Shown and ten play the Hiding clip, so 20 frames are more than enough.
    rt.StepFrames(20);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, UnconsumedTriggerWaitsAndResetClearsIt) {
    auto a = Make(PanelController());
    rt.Step();
    a->SetTrigger("Hide");  // no transition from Hidden uses it
    rt.StepFrames(5);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    a->SetTrigger("Show");
    rt.StepFrames(11);  // one frame to leave Hidden, ten for the 0.2 s clip
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    rt.Step();
    EXPECT_EQ(a->CurrentStateName(), "Hiding");  // the old Hide fired as soon as it could
    a->ResetTrigger("Hide");
    rt.StepFrames(20);
    a->SetTrigger("Show");
    // Set and reset before any update, the trigger is never seen by the Hidden transition.
    a->ResetTrigger("Show");
    rt.StepFrames(5);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
}

TEST_F(AnimatorTest, PlayAppliesAtTheNextUpdateAndStateInfoReadsTheClip) {
    auto a = Make(PanelController());
    rt.Step();
    a->Play("Shown");
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    // An update of zero seconds applies the requested state without moving its clip on, so the 25
    // frames below make exactly 0.5 s of a 1 s clip.
    a->Update(0.0f);
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    rt.StepFrames(25);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Shown"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
    EXPECT_EQ(info.length, 1.0f);
    // The capture has to exist before the call that warns.
    LogCapture capture;
    a->Play("Missing");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "State could not be found"));
}

TEST_F(AnimatorTest, RunsOnlyWhileActiveAndResetsUnlessKeepingState) {
    struct Case {
        bool keep;
        const char* expected;
    };
    // Both rounds do the same things: disabling freezes the state, and the flag decides whether
    // enabling resumes in Shown or starts again in Hidden.
    for (const Case& c : {Case{false, "Hidden"}, Case{true, "Shown"}}) {
        SCOPED_TRACE(c.keep);
        auto a = Make(PanelController());
        a->keepAnimatorStateOnDisable = c.keep;
        rt.Step();
        a->Play("Shown");
        rt.Step();
        go->SetActive(false);
        a->SetTrigger("Hide");
        rt.StepFrames(20);
        EXPECT_EQ(a->CurrentStateName(), "Shown");  // frozen while inactive
        // The trigger is taken back before the object wakes; otherwise, in the keeping case, it
        // would move Shown on to Hiding.
        a->ResetTrigger("Hide");
        go->SetActive(true);
        rt.Step();
        EXPECT_EQ(a->CurrentStateName(), c.expected);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndClipEventsCallMethodsByName) {
    Messages::Register("Footstep", &EventSink::Footstep);
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Level", AnimatorControllerParameterType::Int);
    auto& walk = c->AddState("Walk", 0.5f, true);
    // Event times are seconds into the clip. The clip loops every 0.5 s, so the event at 0.1 fires
    // again at 0.6.
    walk.motion->events.push_back({0.1f, "Footstep", std::string("left")});
    walk.motion->events.push_back({0.35f, "Footstep", std::string("right")});
    c->AddState("Hurt", 0.2f);
    c->AddState("Run", 0.5f, true);
    c->AddAnyStateTransition("Hurt").conditions.push_back({AnimatorConditionMode::If, "Hit", 0.0f});
    c->AddTransition("Walk", "Run").conditions.push_back({AnimatorConditionMode::Greater, "Level", 2.0f});
    c->AddTransition("Hurt", "Walk").hasExitTime = true;
    auto a = Make(c);
    go->AddComponent<EventSink>();
    rt.StepFrames(30);  // 0.6 s of walking: events at 0.1, 0.35 and 0.6
    EXPECT_EQ(Journal(), (Lines{"event:left", "event:right", "event:left"}));
    // Both transitions out of Walk are now possible in the same frame: Level 3 is greater than 2,
    // and Hit is set. The any-state one wins.
    a->SetInteger("Level", 3);
    a->SetTrigger("Hit");
    rt.Step();
    EXPECT_EQ(a->CurrentStateName(), "Hurt");
    rt.StepFrames(10);
    EXPECT_EQ(a->CurrentStateName(), "Walk");
    // An int parameter is not used up by a transition, so Level is still 3 and Walk leaves for Run
    // on its next frame.
    rt.Step();
    EXPECT_EQ(a->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, StateEnteredEventAndBehaviourInstancesPerAnimator) {
    auto ctrl = PanelController();
    auto a = Make(ctrl);
    auto other = GameObject::Create("other")->AddComponent<Animator>();
    other->set_runtimeAnimatorController(ctrl);
    // Two of the controller's four states have a behaviour, which makes two instances per
    // Animator.
    EXPECT_EQ(a->GetBehaviours<Recording>().size(), 2u);
    EXPECT_NE(a->GetBehaviours<Recording>()[0], other->GetBehaviours<Recording>()[0]);
    std::vector<std::string> entered;
    // Subscribing after the controller is assigned still catches Hidden, because entering the
    // start state is reported in the first step.
    a->StateEntered() += [&](std::string_view n) { entered.emplace_back(n); };
    rt.Step();
    a->SetTrigger("Show");
    // One frame leaves Hidden and ten play Showing; the twelfth is to spare.
    rt.StepFrames(12);
    EXPECT_EQ(entered, (std::vector<std::string>{"Hidden", "Showing", "Shown"}));
}

}  // namespace
}  // namespace platform
