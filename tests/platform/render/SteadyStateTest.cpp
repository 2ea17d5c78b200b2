/*
 * Checks that animation work allocates nothing once it is running. Eight objects each get an
 * animator, endless tweens, a particle system and a looping director; a warm-up lets first-use
 * allocations happen, and only the frames after it are counted.
 */
#include <gtest/gtest.h>

#include "platform/loop/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/Director.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "testkit/AllocationCounter.h"

namespace platform {
namespace {

TEST(SteadyState, TweensAndAnimatorsAllocateNothingOnceWarm) {
    Runtime rt;
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    ctrl->AddState("A", 0.3f, true);
    ctrl->AddState("B", 0.2f);
    // Exit times in both directions keep the animator moving between A and B although the trigger
    // is never set.
    ctrl->AddTransition("A", "B").hasExitTime = true;
    ctrl->AddTransition("B", "A").hasExitTime = true;
    for (int i = 0; i < 8; ++i) {
        auto go = GameObject::Create("thing");
        go->AddComponent<Animator>()->set_runtimeAnimatorController(ctrl);
        DOMove(*go->transform(), {1.0f, 2.0f, 0.0f}, 0.5f)->SetLoops(-1, LoopType::Yoyo);
        DOScale(*go->transform(), 2.0f, 0.3f)->SetLoops(-1);
        auto seq = Tweens::NewSequence();
        seq->Append(DOLocalMoveX(*go->transform(), 3.0f, 0.2f)).AppendInterval(0.1f);
        seq->SetLoops(-1);
        go->AddComponent<ParticleSystem>();
        go->AddComponent<PlayableDirector>()->Play(PlayableAsset::Make("t", 0.4), DirectorWrapMode::Loop);
    }
    rt.StepFrames(30);
    // The 0.6 s of warm-up is longer than any tween loop or the 0.4 s timeline, so their first
    // wrap is not counted.
    testkit::AllocationCounter count;
    rt.StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace platform
