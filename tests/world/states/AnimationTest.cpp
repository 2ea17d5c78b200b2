// The character animator: which idles ToIdle and a skipped conversation line leave alone, the
// speaking animation by height difference, work, heal and injure triggers, speeds, and the
// skip subscription ending with the object. World animators: their world entity, completion
// when every skeleton has reported, and a stream of its own for each animation.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/world/IWorldAnimator.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Skeleton.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/SkeletalWorldAnimator.h"

namespace {

using game::Meta::Characters::AnimatorComponent;
using game::Meta::World::SkeletalWorldAnimator;
using platform::Handle;

// Every named state reached from any state by the trigger of its own name.
platform::Ref<platform::AnimatorController> CharacterController() {
    // One name serves as state, trigger and condition, so firing a trigger shows up as entering
    // the state of the same name. "idle" is left out of the loop and has no trigger, which means
    // it is reached only as the start state, by Play or by a cross-fade.
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("idle", 1.0f, true);
    for (const char* name : {"sneak", "idle_trident", "careful", "hammering_idle", "sweep", "heal", "injure", "happy",
                             "speak", "speak_low", "speak_high"}) {
        controller->AddState(name, 1.0f, true);
        controller->AddParameter(name, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(name).conditions.push_back({platform::AnimatorConditionMode::If, name, 0.0f});
    }
    controller->AddParameter("velocity", platform::AnimatorControllerParameterType::Float);
    return controller;
}

// Records each state the animator enters. Tests either check the current state's name or compare
// the record, which also shows a state entered twice or not at all.
class CharacterAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Handle<platform::GameObject> go = platform::GameObject::Create("Pip");
        animator = go->AddComponent<platform::Animator>();
        animator->set_runtimeAnimatorController(CharacterController());
        // Differs from the usual 1, so the speed test can tell a captured speed from a fixed
        // default.
        animator->speed = 1.5f;
        component = go->AddComponent<AnimatorComponent>();
        component->Animator = animator;
        animator->StateEntered() += [this](std::string_view s) { entered.emplace_back(s); };
        // The first update enters the start state. The record is cleared after it so that tests
        // see only what they cause themselves.
        Settle();
        entered.clear();
    }
    // Applies pending cross-fades and triggers now.
    void Settle() { animator->Update(0.0f); }
    // Puts the animator in a known state and forgets how it got there, so anything recorded later
    // comes from the call under test.
    void StartIn(std::string_view state) {
        animator->Play(state);
        Settle();
        entered.clear();
    }

    platform::harness::TestRuntime t;
    Handle<platform::Animator> animator;
    Handle<AnimatorComponent> component;
    std::vector<std::string> entered;
};

// ToIdle leaves idle, sneak, idle_trident and careful playing, while a skipped line spares idle
// alone. hammering_idle is the case to watch: in spite of its name it counts as work, and both
// send it to idle.
TEST_F(CharacterAnimator, ToIdleLeavesEveryIdleAloneWhileASkippedLineLeavesOnlyIdleItself) {
    Handle<platform::dialogue::ConversationController> controller =
        platform::GameObject::Create("Dialogue Manager")->AddComponent<platform::dialogue::ConversationController>();
    // The flag is read when Init runs, and the controller must already exist for Init to subscribe
    // to it, so both come first.
    component->toIdleOnSkipConversation = true;
    component->Init();
    struct Case {
        const char* playing;
        bool toIdle;   // ToIdle cross-fades to "idle"
        bool onSkip;   // a skipped line does
    } cases[] = {
        {"idle", false, false},          {"sneak", false, true},  {"idle_trident", false, true},
        {"careful", false, true},        {"hammering_idle", true, true}, {"speak", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        StartIn(c.playing);
        component->ToIdle();
        Settle();
        EXPECT_EQ(animator->CurrentStateName(), c.toIdle ? "idle" : c.playing);

        // The state is started again because ToIdle may have left it, and the skip has to be
        // judged from the same starting point.
        StartIn(c.playing);
        // An empty subtitle is enough, since the reaction depends on the state being played and
        // not on the line that was skipped.
        controller->conversationLineCancelled().Invoke(platform::dialogue::Subtitle{});
        Settle();
        EXPECT_EQ(animator->CurrentStateName(), c.onSkip ? "idle" : c.playing);
    }

    // Neither acts on an inactive character.
    animator->keepAnimatorStateOnDisable = true;
    // hammering_idle is chosen because both calls would move it to idle on an active character, so
    // staying in it proves that neither acted.
    StartIn("hammering_idle");
    animator->gameObject()->SetActive(false);
    component->ToIdle();
    controller->conversationLineCancelled().Invoke(platform::dialogue::Subtitle{});
    // The object is woken before the check so that a cross-fade left pending would show in Settle.
    // The keep flag above stops the disabling itself from resetting the state.
    animator->gameObject()->SetActive(true);
    Settle();
    EXPECT_EQ(animator->CurrentStateName(), "hammering_idle");
}

// Follows the number of subscribers through the object's life: 0 without the flag, 1 after two
// Inits with it, and 0 again once the object is destroyed.
TEST_F(CharacterAnimator, TheSkipSubscriptionIsOptionalAndEndsWithTheObject) {
    Handle<platform::dialogue::ConversationController> controller =
        platform::GameObject::Create("Dialogue Manager")->AddComponent<platform::dialogue::ConversationController>();
    component->Init();
    EXPECT_EQ(controller->conversationLineCancelled().Count(), 0) << "not asked for";

    // A copy is destroyed in the first half, so the original component is still there for the case
    // where the dialogue controller goes first.
    Handle<platform::GameObject> other = platform::Object::Instantiate(Handle<platform::GameObject>(component->gameObject()));
    Handle<AnimatorComponent> copy = other->GetComponent<AnimatorComponent>();
    copy->toIdleOnSkipConversation = true;
    copy->Init();
    copy->Init();
    EXPECT_EQ(controller->conversationLineCancelled().Count(), 1) << "once, however often Init runs";
    platform::Object::DestroyImmediate(other);
    EXPECT_EQ(controller->conversationLineCancelled().Count(), 0);

    // A dialogue system gone first leaves nothing to unsubscribe from.
    component->toIdleOnSkipConversation = true;
    component->Init();
    // The order matters here. The component's own cleanup runs when the controller it subscribed
    // to no longer exists, and must not raise an exception.
    platform::Object::DestroyImmediate(controller->gameObject());
    platform::Object::DestroyImmediate(component->gameObject());
    EXPECT_FALSE(t.log().Contains(platform::LogType::Exception, ""));
}

// A positive difference above 0.2 selects speak_low and a negative one below -0.2 selects
// speak_high. The bounds themselves still give plain speak, so 0.2 is level and 0.21 is not.
TEST_F(CharacterAnimator, SpeakingFollowsTheHeightDifferenceWithExclusiveBounds) {
    struct Case {
        float deltaHeight;
        const char* animation;
    } cases[] = {{0.21f, "speak_low"}, {0.2f, "speak"},       {0.0f, "speak"},
                 {-0.2f, "speak"},     {-0.21f, "speak_high"}, {5.0f, "speak_low"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deltaHeight);
        StartIn("idle");
        component->PlaySpeakAnimation(c.deltaHeight);
        Settle();
        EXPECT_EQ(animator->CurrentStateName(), c.animation);
    }
    // Already speaking: no new cross-fade, so the state is not entered again.
    StartIn("speak");
    // A difference of 0 selects speak, which is already playing. Checking only the current name
    // would miss a restart, so the record of entered states is checked.
    component->PlaySpeakAnimation(0.0f);
    Settle();
    EXPECT_TRUE(entered.empty());
}

// Each case starts from idle and must enter exactly one state. The work cases run on the same
// component in order, so the third shows that the animation set by the second can be put back to
// the default.
TEST_F(CharacterAnimator, WorkHealAndInjureFireTheirTriggers) {
    struct Case {
        const char* name;
        void (*play)(AnimatorComponent&);
        const char* state;
    } cases[] = {
        {"work by default", [](AnimatorComponent& a) { a.PlayWork(); }, "hammering_idle"},
        {"work set by a building", [](AnimatorComponent& a) { a.SetWorkAnimation("sweep"), a.PlayWork(); }, "sweep"},
        {"work back to the default",
         [](AnimatorComponent& a) {
             a.SetWorkAnimation(std::string(AnimatorComponent::WorkAnimationDefault));
             a.PlayWork();
         },
         "hammering_idle"},
        {"heal", [](AnimatorComponent& a) { a.PlayHeal(); }, "heal"},
        {"injure", [](AnimatorComponent& a) { a.PlayInjure(); }, "injure"},
        {"happy", [](AnimatorComponent& a) { a.SetTrigger(AnimatorComponent::HappyTrigger); }, "happy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again from idle lets every trigger cause a real change of state, even where two
        // cases expect the same one.
        StartIn("idle");
        c.play(*component);
        Settle();
        // The whole record is compared, so an extra state entered on the way would fail as well as
        // a wrong one.
        EXPECT_EQ(entered, std::vector<std::string>{c.state});
    }
}

// Init takes the animator's speed of 1.5 as the default. Setting 3 afterwards changes only the
// animator, which is why the default can be restored.
TEST_F(CharacterAnimator, SpeedsReturnToTheOneCapturedAtInit) {
    component->Init();
    EXPECT_EQ(component->defaultSpeed(), 1.5f);
    component->SetSpeed(3.0f);
    EXPECT_EQ(animator->speed, 3.0f);
    component->SetDefaultSpeed();
    EXPECT_EQ(animator->speed, 1.5f);
    component->SetVelocity(2.25f);
    EXPECT_EQ(animator->GetFloat("velocity"), 2.25f);

    // Triggers set but not yet taken are dropped.
    component->SetTrigger("heal");
    // Comes before Settle, since a trigger is acted on only when the animator updates. In the
    // other order "heal" would already have been entered.
    component->ResetTriggers();
    Settle();
    EXPECT_TRUE(entered.empty());
}

// Two skeletons: "open" lasts 0.5 s, the second plays at half speed, so it reports at 1 s.
class WorldAnimator : public ::testing::Test {
protected:

    // Builds an animator with any number of skeletons that share one data asset. The first runs at
    // full speed and the others at half speed, so a 0.5 second animation reports at 0.5 and at 1
    // second.
    Handle<SkeletalWorldAnimator> Make(const std::string& id, int skeletons) {
        Handle<platform::GameObject> go = platform::GameObject::Create(id);
        go->SetActive(false);  // designer values first, then the object wakes
        auto data = platform::MakeRef<platform::SkeletonDataAsset>();
        data->animations = {{"open", 0.5f}, {"close", 0.5f}};
        Handle<SkeletalWorldAnimator> animator = go->AddComponent<SkeletalWorldAnimator>();
        animator->identifier = id;
        for (int i = 0; i < skeletons; ++i) {
            Handle<platform::SkeletonAnimation> skeleton = go->AddComponent<platform::SkeletonAnimation>();
            skeleton->set_skeletonDataAsset(data);
            skeleton->timeScale = i == 0 ? 1.0f : 0.5f;
            animator->skeletonAnimations.push_back(skeleton);
        }
        // Waking comes last, so the identifier and the skeleton list are complete by the time the
        // component starts.
        go->SetActive(true);
        return animator;
    }
    // Subscribes to one animation's stream; `done` turns true on its completion.
    platform::Ref<platform::IDisposable> Watch(Handle<SkeletalWorldAnimator> animator, const std::string& name,
                                               bool& done) {
        // Reset before subscribing, because the stream can complete inside Subscribe and a later
        // reset would wipe out that result.
        done = false;
        // Only completion is observed. The flag is captured by reference, so the caller's variable
        // has to outlive the subscription.
        return animator->AnimateObject(name).Subscribe(nullptr, nullptr, [&done] { done = true; });
    }
    // Searches the group by identifier and skips entities whose value is empty. Null means that no
    // entity announces that name.
    game::WorldEntity* Announcing(const std::string& id) const {
        for (game::WorldEntity* e : contexts->world()->GetGroup(game::WorldMatcher::WorldAnimator())->GetEntities())
            if (e->worldAnimator()->value && e->worldAnimator()->value->Identifier() == id) return e;
        return nullptr;
    }

    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
};

TEST_F(WorldAnimator, AWorldEntityAnnouncesTheAnimatorWhileItsObjectLives) {
    Handle<SkeletalWorldAnimator> gate = Make("gate", 1);
    game::WorldEntity* entity = Announcing("gate");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity, gate->worldEntity());
    // The entity holds the interface, so the component is cast to the same interface before the
    // pointers are compared.
    EXPECT_EQ(entity->worldAnimator()->value.Get(), static_cast<game::IWorldAnimator*>(gate.Get()));
    platform::Object::DestroyImmediate(gate->gameObject());
    EXPECT_EQ(Announcing("gate"), nullptr);
    // The lookup by name alone would also be null for an entity left with an empty value. The
    // count shows that no such entity stays in the group.
    EXPECT_EQ(contexts->world()->GetGroup(game::WorldMatcher::WorldAnimator())->count(), 0);
}

// With no skeletons there is nothing to wait for, so the stream completes during the subscription.
// With two, completion waits for the slower one.
TEST_F(WorldAnimator, CompletesWhenEverySkeletonHasReportedAndAtOnceWithoutSkeletons) {
    Handle<SkeletalWorldAnimator> empty = Make("empty", 0);
    bool done = false;
    auto a = Watch(empty, "open", done);
    EXPECT_TRUE(done) << "in the same call";
    EXPECT_FALSE(empty->IsAnimated);

    Handle<SkeletalWorldAnimator> gate = Make("gate", 2);
    auto b = Watch(gate, "open", done);
    EXPECT_TRUE(gate->IsAnimated);
    t.StepSeconds(0.7);
    // After 0.7 seconds only the full-speed skeleton has finished, at 0.5. The other finishes at 1
    // second, which the next 0.4 seconds pass.
    EXPECT_EQ(gate->completedAnimation(), 1);
    EXPECT_FALSE(done) << "the slow skeleton has not reported";
    t.StepSeconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(gate->IsAnimated);
}

// Each call must give a stream of its own. If the finished stream of "open" were handed out again,
// the watcher of "close" would complete at once.
TEST_F(WorldAnimator, EachAnimationInARowCompletesOnlyWhenItsSkeletonsReport) {
    Handle<SkeletalWorldAnimator> gate = Make("gate", 2);
    bool first = false, second = false;
    auto a = Watch(gate, "open", first);
    t.StepSeconds(1.1);
    ASSERT_TRUE(first);

    auto b = Watch(gate, "close", second);
    EXPECT_FALSE(second) << "not the first animation's completion again";
    // The count of reports has to start afresh too: one skeleton has finished "close" by now, and
    // reports left over from "open" must not make up the second.
    t.StepSeconds(0.7);
    EXPECT_FALSE(second);
    t.StepSeconds(0.4);
    EXPECT_TRUE(second);
}

// Nobody may be left waiting. A newer animation completes the older stream, and destroying the
// object completes the one still running.
TEST_F(WorldAnimator, AWaiterIsReleasedWhenItsAnimationIsCutShortOrItsObjectGoes) {
    Handle<SkeletalWorldAnimator> gate = Make("gate", 2);
    bool first = false, second = false;
    auto a = Watch(gate, "open", first);
    // At 0.2 seconds no skeleton has finished, so the completion seen next can come only from the
    // interruption.
    t.StepSeconds(0.2);
    auto b = Watch(gate, "close", second);
    EXPECT_TRUE(first) << "cut short by the newer animation";
    EXPECT_FALSE(second);
    platform::Object::DestroyImmediate(gate->gameObject());
    EXPECT_TRUE(second);
}

// Only skeletons that can play the animation are waited for. The first part uses a name the asset
// does not have, the second a skeleton that was destroyed.
TEST_F(WorldAnimator, SkeletonsThatCannotReportDoNotHoldTheAnimationBack) {
    Handle<SkeletalWorldAnimator> gate = Make("gate", 2);
    bool done = false;
    auto a = Watch(gate, "fly", done);
    EXPECT_TRUE(done) << "no skeleton has the animation";
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "cannot play \"fly\""));

    // The destroyed skeleton's entry stays in the list, so the animator has to pass over it when
    // it plays and counts.
    platform::Object::DestroyImmediate(gate->skeletonAnimations[1]);
    auto b = Watch(gate, "open", done);
    EXPECT_FALSE(done);
    // Past 0.5 seconds, when the full-speed skeleton reports, but short of the 1 second the
    // destroyed one would have needed.
    t.StepSeconds(0.6);
    EXPECT_TRUE(done) << "the one skeleton left reported";
}

}  // namespace
