/*
 * Steps a Runtime through a known number of frames and checks what has ended by then: a director's
 * timeline, a legacy clip, a tree of particle systems and a skeleton's track. Time here is counted
 * in frames, not measured, so an end can be pinned to one exact frame. A test puts components on
 * new game objects, starts them and steps the shared fixture's runtime. Components are driven only
 * by those steps, so no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Director.h"
#include "platform/render/Particles.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

class Playback : public ::testing::Test {
protected:
    Runtime rt;  // 0.02 s frames
};

TEST_F(Playback, TimelineEndsByWrapMode) {
    struct Case {
        DirectorWrapMode mode;
        // Counted at 0.6 s, before the explicit Stop at the end of the loop body.
        int stoppedEvents;
        PlayState stateAtEnd;
        // At 0.6 s a 0.5 s timeline has gone back to 0 with None, stays at 0.5 with Hold, and has
        // wrapped to 0.6 - 0.5 = 0.1 with Loop.
        double timeAtEnd;
    };
    const Case cases[] = {
        {DirectorWrapMode::None, 1, PlayState::Paused, 0.0},
        {DirectorWrapMode::Hold, 0, PlayState::Playing, 0.5},
        {DirectorWrapMode::Loop, 0, PlayState::Playing, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto d = GameObject::Create("director")->AddComponent<PlayableDirector>();
        int stopped = 0;
        d->stopped += [&](PlayableDirector&) { ++stopped; };
        d->Play(PlayableAsset::Make("show", 0.5), c.mode);
        // 24 frames make 0.48 s, just short of the 0.5 s length, so no mode may differ yet.
        rt.StepFrames(24);
        EXPECT_EQ(stopped, 0);
        EXPECT_EQ(d->state(), PlayState::Playing);
        rt.StepFrames(6);  // 0.6 s
        EXPECT_EQ(stopped, c.stoppedEvents);
        EXPECT_EQ(d->state(), c.stateAtEnd);
        EXPECT_NEAR(d->time, c.timeAtEnd, 1e-6);
        d->Stop();
        EXPECT_EQ(stopped, 1);  // an explicit stop always reports; a stopped one does not again
        d->Stop();
        EXPECT_EQ(stopped, 1);
    }
}

TEST_F(Playback, LegacyClipStopsAfterItsLength) {
    auto anim = GameObject::Create("legacy")->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("pulse", 0.3f), "pulse");
    anim->AddClip(AnimationClip::Make("idle", 0.3f, true), "idle");
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->Play("pulse"));
    (*anim)["pulse"]->speed = 0.5f;
    // Half speed stretches the 0.3 s clip to 0.6 s, which is 30 frames: still playing after 29,
    // over after one more.
    rt.StepFrames(29);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    rt.StepFrames(1);
    EXPECT_FALSE(anim->isPlaying());
    anim->Play("idle");
    // 2 s is more than six lengths of the looping clip.
    rt.StepFrames(100);
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(Playback, NonLoopingParticlesStopByThemselvesWithChildren) {
    auto root = GameObject::Create("burst");
    auto child = GameObject::Create("sparks");
    child->transform()->SetParent(root->transform());
    auto p = root->AddComponent<ParticleSystem>();
    auto c = child->AddComponent<ParticleSystem>();
    // With playOnAwake off, nothing starts before the root's Play, which must then start the child
    // too.
    for (ParticleSystem* s : {p.Get(), c.Get()}) {
        s->main.loop = false;
        s->main.playOnAwake = false;
        s->main.duration = 0.4f;
        s->main.startLifetime = 0.2f;
        s->main.simulationSpeed = 2.0f;  // ends after (0.4 + 0.2) / 2 = 0.3 s
    }
    c->main.stopAction = ParticleSystemStopAction::Disable;
    p->Play();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(p->TotalDuration(), 0.3f, 1e-6f);
    // 0.2 s of frames is 0.4 s of simulation at double speed: emission is over, but the last
    // particles still have lifetime left.
    rt.StepFrames(10);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    EXPECT_GT(p->particleCount(), 0);
    rt.StepFrames(5);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(child->activeSelf());  // its stop action
}

TEST_F(Playback, LoopingParticlesRunUntilStopped) {
    auto p = GameObject::Create("smoke")->AddComponent<ParticleSystem>();  // plays on awake, loops
    rt.StepFrames(500);
    EXPECT_TRUE(p->isPlaying());
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(p->isStopped());
}

TEST_F(Playback, SkeletonCompletesAtEachLoopEndOrOnce) {
    auto data = std::make_shared<SkeletonDataAsset>();
    data->animations = {{"idle", 0.2f}, {"jump", 0.3f}};
    auto s = GameObject::Create("hero")->AddComponent<SkeletonAnimation>();
    s->set_skeletonDataAsset(data);
    int completes = 0;
    auto idle = s->AnimationState().SetAnimation(0, "idle", true);
    idle->Complete += [&](TrackEntry&) { ++completes; };
    rt.StepFrames(50);  // 1 s: five loops
    EXPECT_EQ(completes, 5);
    int jumpCompletes = 0, ends = 0;
    idle->End += [&](TrackEntry&) { ++ends; };
    auto jump = s->AnimationState().SetAnimation(0, "jump", false);
    jump->Complete += [&](TrackEntry&) { ++jumpCompletes; };
    // Replacing the track's entry ends the old one at once, without a frame in between.
    EXPECT_EQ(ends, 1);
    rt.StepFrames(50);
    // 1 s is over three lengths of the jump, yet it completes once and remains the current entry.
    EXPECT_EQ(jumpCompletes, 1);
    EXPECT_EQ(s->AnimationState().GetCurrent(0), jump);
    EXPECT_THROW(s->AnimationState().SetAnimation(0, "fly", false), ArgumentError);
}

}  // namespace
}  // namespace platform
