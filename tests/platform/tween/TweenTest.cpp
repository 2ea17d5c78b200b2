/*
 * Drives tweens frame by frame and checks the values they write and the order in which their
 * callbacks fire. A tween reads its start through a getter and writes through a setter; the
 * runtime's steps move it on, and sequences run child tweens at their own offsets. The fixture's
 * frames last 0.02 s, so frame counts translate directly to time: 25 frames are half a second.
 * Most tests let the fixture's log gather callback names and compare the whole list, which catches
 * extra calls as well as missing ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

class TweenTest : public ::testing::Test {
protected:
    Runtime rt;  // 0.02 s frames
    float value = 0.0f;
    Lines log;

    // Both closures capture this and work on the fixture's value, so two such tweens running at
    // once would write over each other; tests that need several use locals instead.
    Ref<ValueTweener<float>> FloatTween(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Fills the start, step, complete and kill slots. A slot holds one handler, so setting one of
    // these on the same tween afterwards replaces the recorder.
    void Record(Tween& t, const std::string& name) {
        t.OnStart([this, name] { log.push_back(name + ".start"); })
            .OnStepComplete([this, name] { log.push_back(name + ".step"); })
            .OnComplete([this, name] { log.push_back(name + ".complete"); })
            .OnKill([this, name] { log.push_back(name + ".kill"); });
    }
};

TEST_F(TweenTest, EasesPinnedAtQuarterAndEnds) {
    struct Case {
        Ease ease;
        float quarter;
    };
    // The expected numbers follow from the curves at 0.25: InQuad is 0.25 squared = 0.0625,
    // OutQuad is 1 - 0.75 squared = 0.4375, InOutQuad is 2 * 0.0625 = 0.125. InBack dips below
    // zero before it rises. Unset gives the same value as OutQuad, the default.
    const Case cases[] = {
        {Ease::Linear, 0.25f},     {Ease::InQuad, 0.0625f},     {Ease::OutQuad, 0.4375f},
        {Ease::InCubic, 0.015625f}, {Ease::OutCubic, 0.578125f}, {Ease::InOutQuad, 0.125f},
        {Ease::InSine, 0.0761205f}, {Ease::OutSine, 0.3826834f}, {Ease::InBack, -0.0641377f},
        {Ease::OutBack, 0.8174f},  {Ease::InOutExpo, 0.015625f}, {Ease::Unset, 0.4375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.quarter, 1e-4f);
        // The ends must be exact, not merely near, since other tests compare final values with
        // EXPECT_EQ.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    }
}

TEST_F(TweenTest, RunsToItsEndOnScaledTimeWithDefaultEase) {
    auto t = FloatTween(10.0f, 1.0f);
    Record(*t, "t");
    rt.StepFrames(25);  // half way
    // OutQuad at one half is 0.75, so the value is near 7.5 and not 5.
    EXPECT_NEAR(value, 10.0f * EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
    rt.StepFrames(25);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(log, (Lines{"t.start", "t.step", "t.complete", "t.kill"}));
    // The tween has been killed on completion, but the held reference can still be asked about its
    // state.
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, CompleteAndKillFireTheirOwnCallbacks) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        float endValue;
        Lines expected;
    };
    // An end value of -1 means that the value must stay where the action found it. Completing
    // silently still ends the tween, but not even the kill callback is heard.
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, -1.0f, {"t.start", "t.kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 4.0f, {"t.start", "t.step", "t.complete", "t.kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 4.0f, {"t.start", "t.step", "t.complete", "t.kill"}},
        {"complete silently", [](Tween& t) { t.Complete(false); }, 4.0f, {"t.start"}},
        {"complete twice", [](Tween& t) { t.Complete(); t.Complete(); }, 4.0f, {"t.start", "t.step", "t.complete", "t.kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        auto t = FloatTween(4.0f, 1.0f);
        t->SetEase(Ease::Linear);
        Record(*t, "t");
        rt.StepFrames(10);
        const float mid = value;
        c.act(*t);
        // 1.2 s more, longer than the whole tween, so a tween that was still alive would move the
        // value or add to the log.
        rt.StepFrames(60);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(value, c.endValue < 0 ? mid : c.endValue);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, DelayIgnoreTimeScaleAndPause) {
    Time::set_timeScale(0.5f);
    float scaled = 0.0f, unscaled = 0.0f;
    auto a = Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    a->SetEase(Ease::Linear).SetDelay(0.5f);
    auto b = Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f);
    b->SetEase(Ease::Linear).SetUpdate(true);
    rt.StepFrames(50);  // 1 s unscaled, 0.5 s scaled: a's delay just ran out
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    a->Pause();
    rt.StepFrames(100);
    EXPECT_EQ(scaled, 0.0f);
    a->Play();
    // 100 frames are 2 s, or 1 s at half speed, which is the full duration; time spent paused
    // counted for nothing.
    rt.StepFrames(100);
    EXPECT_NEAR(scaled, 1.0f, 1e-6f);
}

TEST_F(TweenTest, YoyoLoopsEndAtTheStart) {
    auto t = FloatTween(1.0f, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Record(*t, "t");
    rt.StepFrames(25);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(t->CompletedLoops(), 1);
    rt.StepFrames(10);
    // The second loop runs backwards: 0.2 s of its 0.5 s brings the value from 1 down to 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    rt.StepFrames(15);
    EXPECT_EQ(value, 0.0f);
    // Each loop reports a step, but only the last one reports completion.
    EXPECT_EQ(log, (Lines{"t.start", "t.step", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTest, EndlessRestartLoopsStepEachTimeUntilKilled) {
    auto t = FloatTween(1.0f, 0.2f);
    t->SetEase(Ease::Linear).SetLoops(-1);
    int steps = 0;
    t->OnStepComplete([&] { ++steps; });
    rt.StepFrames(50);  // 1 s
    // A loop lasts 10 frames, so 50 frames finish five of them.
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(t->IsPlaying());
    // An endless tween has no last loop to reach; completing it puts the value at the end of a
    // loop and stops it.
    t->Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, SequenceWithJoinIntervalAndCallbacks) {
    float a = 0.0f, b = 0.0f;
    auto ta = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f);
    auto tb = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.4f);
    float c = 0.0f;
    auto tc = Tweens::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.2f);
    Record(*ta, "a");
    Record(*tb, "b");
    Record(*tc, "c");
    auto s = Tweens::NewSequence();
    Record(*s, "s");
    // Join starts tb together with ta, so the sequence is 0.4 s long at that point. The interval
    // takes it to 0.6 s, where the callback sits, and tc fills the time up to 0.8 s.
    s->Append(ta).Join(tb).AppendInterval(0.2f).AppendCallback([&] { log.push_back("cb"); }).Append(tc);
    EXPECT_FLOAT_EQ(s->Duration(), 0.8f);
    rt.StepFrames(10);  // 0.2 s: a done, b half way
    EXPECT_EQ(a, 1.0f);
    EXPECT_GT(b, 0.0f);
    EXPECT_LT(b, 1.0f);
    rt.StepFrames(20);  // 0.6 s: b done, the interval over, callback fired
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    rt.StepFrames(10);
    EXPECT_EQ(c, 1.0f);
    // The children had kill handlers recorded too, yet only the sequence reports a kill.
    EXPECT_EQ(log, (Lines{"s.start", "a.start", "b.start", "a.step", "a.complete", "b.step", "b.complete", "cb",
                          "c.start", "c.step", "c.complete", "s.step", "s.complete", "s.kill"}));
    // A child belongs to its sequence and cannot be killed by itself, even after the sequence has
    // ended.
    EXPECT_THROW(ta->Kill(), MisuseError);
}

TEST_F(TweenTest, SequenceRestartLoopReplaysChildren) {
    auto t = FloatTween(2.0f, 0.2f);
    t->SetEase(Ease::Linear);
    int completes = 0;
    t->OnComplete([&] { ++completes; });
    auto s = Tweens::NewSequence();
    s->Append(t).SetLoops(3);
    // Loops of 0.2 s put 0.3 s in the middle of the second, where the child has been rewound and
    // is half way to 2 again. Its completion handler fires once per loop.
    rt.StepFrames(15);  // 0.3 s: second loop half way
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(completes, 1);
    rt.StepFrames(15);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, AKilledSequenceEndsItsChildrenSilently) {
    auto t = FloatTween(1.0f, 1.0f);
    Record(*t, "t");
    auto inner = Tweens::NewSequence();
    inner->Append(t);
    auto s = Tweens::NewSequence();
    // Two levels deep, so that killing the outer sequence has to reach the tween through the inner
    // one.
    s->Append(inner);
    rt.StepFrames(10);
    const float mid = value;
    s->Kill();
    rt.StepFrames(60);
    EXPECT_EQ(value, mid);
    EXPECT_FALSE(inner->IsActive());
    EXPECT_FALSE(t->IsActive()) << "callers guarding on IsActive() see a dead child";
    EXPECT_EQ(log, (Lines{"t.start"}));
}

TEST_F(TweenTest, DelayedCallAsPauseBeforeATween) {
    auto s = Tweens::NewSequence();
    // A delayed call without a callback serves as a plain gap: the first 15 frames use up its 0.3
    // s and leave the value untouched.
    auto pause = Tweens::DelayedCall(0.3f, nullptr);
    auto t = FloatTween(1.0f, 0.1f);
    s->Append(pause).Append(t);
    rt.StepFrames(15);
    EXPECT_EQ(value, 0.0f);
    rt.StepFrames(5);
    EXPECT_EQ(value, 1.0f);

    int fired = 0;
    Tweens::DelayedCall(0.1f, [&] { ++fired; });
    Time::set_timeScale(0.0f);  // delayed calls run on unscaled time by default
    rt.StepFrames(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    auto go = GameObject::Create("mover");
    Transform& tr = *go->transform();
    auto t = DOMove(tr, {5.0f, 0.0f, 0.0f}, 1.0f);
    Record(*t, "t");
    rt.StepFrames(5);
    Object::Destroy(go);
    // Capturing starts after the destroy call, so the entry count covers just the frames in which
    // the tween meets its missing target.
    LogCapture capture;
    rt.StepFrames(5);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(log, (Lines{"t.start"}));
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(TweenTest, KillByTargetLeavesOthers) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    auto ta = DOScale(*a->transform(), 2.0f, 1.0f);
    auto ta2 = DOMoveX(*a->transform(), 3.0f, 1.0f);
    auto tb = DOScale(*b->transform(), 2.0f, 1.0f);
    rt.StepFrames(5);
    // Returns how many tweens it ended; those on another transform go on running.
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_FALSE(ta2->IsActive());
    EXPECT_TRUE(tb->IsActive());
    EXPECT_EQ(DOComplete(*b->transform()), 1);
    EXPECT_EQ(b->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, SpeedBasedPathArrivesByMeasuredLength) {
    struct Case {
        PathType type;
        float minLength;
    };
    for (const Case& c : {Case{PathType::Linear, 7.0f}, Case{PathType::CatmullRom, 7.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto go = GameObject::Create("walker");
        Transform& tr = *go->transform();
        const std::vector<Vector3> pts = {{3.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}};
        auto t = DOPath(tr, pts, 2.0f, c.type);  // 2 units per second
        t->SetSpeedBased().SetEase(Ease::Linear);
        // Speed is turned into time using the path's length, and the duration is read after this
        // first frame. The straight path measures 3 + 4 = 7 units, which takes 3.5 s at 2 units
        // per second; the curve through the same points cannot be shorter.
        rt.Step();
        const float length = t->Duration() * 2.0f;
        EXPECT_GE(length, c.minLength - 1e-4f);
        if (c.type == PathType::Linear) {
            EXPECT_NEAR(t->Duration(), 3.5f, 1e-5f);
        }
        // 3.5 s is 175 frames; the small subtraction keeps a rounding error from making it 176.
        // One frame has already run, so frames - 2 more stop just before the end and the next one
        // arrives.
        const int frames = static_cast<int>(std::ceil(t->Duration() / 0.02f - 1e-4f));
        rt.StepFrames(frames - 2);
        EXPECT_TRUE(t->IsActive());
        rt.StepFrames(1);
        EXPECT_FALSE(t->IsActive());
        EXPECT_EQ(tr.position(), Vector3(3.0f, 4.0f, 0.0f));
    }
}

TEST_F(TweenTest, PunchSpringsBackToTheStart) {
    auto go = GameObject::Create("p");
    Transform& tr = *go->transform();
    // Without elasticity the scale never drops below its start; with full elasticity it swings
    // past it. The second round starts from the scale the first one left, so the exact return to
    // one matters to it as well.
    for (float elasticity : {0.0f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        auto t = DOPunchScale(tr, {0.5f, 0.5f, 0.0f}, 0.4f, 4, elasticity);
        t->SetEase(Ease::Linear);
        float lowest = 10.0f, highest = 0.0f;
        t->OnUpdate([&] {
            lowest = std::min(lowest, tr.localScale().x);
            highest = std::max(highest, tr.localScale().x);
        });
        rt.StepFrames(25);
        EXPECT_EQ(tr.localScale(), Vector3::one());
        EXPECT_GT(highest, 1.2f);
        if (elasticity == 0.0f) {
            EXPECT_GE(lowest, 1.0f);
        } else {
            EXPECT_LT(lowest, 0.95f);
        }
    }
}

TEST_F(TweenTest, RotateFastTakesTheShortWay) {
    auto go = GameObject::Create("r");
    Transform& tr = *go->transform();
    tr.set_localEulerAngles({0.0f, 0.0f, 350.0f});
    auto t = DORotate(tr, {0.0f, 0.0f, 10.0f}, 0.2f);
    t->SetEase(Ease::Linear);
    rt.StepFrames(5);
    // From 350 to 10 the short way is 20 degrees forward, so half way lies at 360, the same as 0.
    EXPECT_NEAR(tr.eulerAngles().z, 0.0f, 1e-3f);  // through 0, not back through 180
    rt.StepFrames(5);
    EXPECT_NEAR(tr.eulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture capture;
    auto t = FloatTween(1.0f, 0.1f);
    // The handler throws on every update, so the tween must survive repeated errors and still
    // reach its end.
    t->OnUpdate([] { throw InvalidOperationError("boom"); });
    rt.StepFrames(10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "boom"));
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, GotoRestartAndSequenceGoto) {
    auto t = FloatTween(10.0f, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    int completes = 0;
    t->OnComplete([&] { ++completes; });
    // The position leaves out the delay: 0.25 s into a one-second tween gives 2.5, although the
    // 0.5 s delay has not passed.
    t->Goto(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    EXPECT_FALSE(t->IsPlaying());
    rt.StepFrames(10);
    EXPECT_NEAR(value, 2.5f, 1e-5f);  // paused by Goto without andPlay
    t->Goto(0.5f, true);
    rt.StepFrames(25);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive());  // auto-kill off
    t->Restart();                // start values again, then the delay
    EXPECT_EQ(value, 0.0f);
    // These 25 frames only use up the delay; the next 50 make the one-second run.
    rt.StepFrames(25);
    EXPECT_EQ(value, 0.0f);
    rt.StepFrames(50);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 2);

    // A sequence's Goto places its children without their callbacks.
    float a = 0.0f, b = 0.0f;
    Lines childLog;
    auto ta = Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f);
    auto tb = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f);
    ta->SetEase(Ease::Linear).OnComplete([&] { childLog.push_back("a"); });
    tb->SetEase(Ease::Linear).OnComplete([&] { childLog.push_back("b"); });
    auto s = Tweens::NewSequence();
    s->Append(ta).Append(tb).OnComplete([&] { childLog.push_back("s"); });
    // The first child ends at 0.5 s, so at 0.75 s it is finished and the second is half way. Its
    // completion stays unreported afterwards as well, as the final log shows.
    s->Goto(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_TRUE(childLog.empty());
    s->Play();
    // A quarter of a second is 12.5 frames, so it takes 13 to pass the end.
    rt.StepFrames(13);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(childLog, (Lines{"b", "s"}));
}

// Callbacks that change what runs them: a sequence's callback adding callbacks to its own
// sequence, and a tween's handler setting its own slot again. Each runs once, and what was
// added runs at its own time.
TEST_F(TweenTest, CallbacksMayChangeTheSequenceOrSlotThatRunsThem) {
    auto s = Tweens::NewSequence();
    s->AppendInterval(0.1f).AppendCallback([&] {
        log.push_back("first");
        // Enough to move the item list: the walk must not hold on to it.
        for (int i = 0; i < 64; ++i) s->InsertCallback(0.15f, [this, i] {
            if (i == 0) log.push_back("added");
        });
    });
    // Keeps the sequence going to 0.3 s; without it, it would end at 0.1 s and the callbacks added
    // for 0.15 s would never be reached.
    s->AppendInterval(0.2f);
    rt.StepFrames(20);
    EXPECT_EQ(log, (Lines{"first", "added"}));

    log.clear();
    auto t = FloatTween(1.0f, 0.1f);
    // Too long for a string's built-in buffer. If replacing the slot destroyed the handler while
    // it runs, reading the size afterwards would touch freed memory, so the running handler has to
    // be kept until it returns.
    const std::string big(256, 'x');  // held on the heap by the handler
    Tween* self = t.get();
    t->OnComplete([this, self, big] {
        self->OnComplete([this] { log.push_back("replacement"); });
        log.push_back("first handler " + std::to_string(big.size()));
    });
    rt.StepFrames(10);
    // The replacement is set during the only completion this tween has, so it is never called.
    EXPECT_EQ(log, (Lines{"first handler 256"}));
}

}  // namespace
}  // namespace platform
