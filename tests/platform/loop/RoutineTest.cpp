/*
 * Runs small coroutines under a RoutineScheduler and checks the frame and phase in which they
 * wake. The scheduled tests create a Runtime before they ask for the scheduler, pass Start a host
 * address and a Routine, then step frames by hand. Start runs the body up to its first real wait
 * before it returns, and later resumes come from stepping. Trace marks or plain counters record
 * the progress; one test drives a Routine with MoveNext and needs no Runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"

namespace platform {
namespace {

// Records "<label>@<frame>.<phase>" each time the routine resumes.
struct Trace {
    std::vector<std::string> lines;
    void Mark(const std::string& label) {
        const Runtime& rt = Runtime::Current();
        const std::string phase = rt.InFrame() ? std::to_string(static_cast<int>(rt.CurrentPhase())) : "out";
        lines.push_back(label + "@" + std::to_string(rt.FrameCount()) + "." + phase);
    }
};

Routine Waits(Trace& t) {
    t.Mark("start");
    co_yield nullptr;
    t.Mark("frame");
    co_yield WaitForFixedUpdate{};
    t.Mark("fixed");
    co_yield WaitForEndOfFrame{};
    t.Mark("eof");
    co_yield WaitForEndOfFrame{};
    t.Mark("eof2");
    // This wait begins in frame 4's end phase, at t = 0.08 with 0.02 s frames, so it is over at t
    // = 0.18, which is frame 9.
    co_yield WaitForSeconds{0.1f};
    t.Mark("seconds");
}

TEST(Routine, EachWaitResumesInItsPhase) {
    Runtime rt;
    Trace t;
    rt.Step();
    // The host is only an address that groups routines, so the trace itself can serve as one.
    RoutineScheduler::Get().Start(&t, Waits(t));
    rt.StepFrames(10);
    // Update = 5, FixedStep = 4, EndOfFrame = 8; the 0.1 s wait starts at frame 3 (t = 0.06).
    EXPECT_EQ(t.lines, (std::vector<std::string>{"start@1.out", "frame@2.5", "fixed@3.4", "eof@3.8", "eof2@4.8",
                                                 "seconds@9.5"}));
}

Routine Child(Trace& t, int n) {
    for (int i = 0; i < n; ++i) {
        t.Mark("child");
        co_yield nullptr;
    }
}
Routine Parent(Trace& t) {
    t.Mark("parent");
    co_yield Child(t, 2);
    t.Mark("after");
    co_yield Child(t, 0);  // finishes at once: no frame lost
    t.Mark("after-empty");
}

TEST(Routine, NestedRoutineStartsAtOnceAndParentResumesInTheSamePass) {
    Runtime rt;
    Trace t;
    rt.Step();
    RoutineScheduler::Get().Start(&t, Parent(t));
    // Frame 2 resumes the child for its second mark. In frame 3 the child's loop ends, and the
    // parent goes on in that same pass, through the empty child as well, so both last marks read
    // 3.5.
    rt.StepFrames(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"parent@1.out", "child@1.out", "child@2.5", "after@3.5",
                                                 "after-empty@3.5"}));
}

Routine Inner(Trace& t) {
    t.Mark("inner");
    co_yield nullptr;
    t.Mark("inner2");
}
Routine Outer(Trace& t, const void* host) {
    co_yield nullptr;
    t.Mark("outer");
    RoutineScheduler::Get().Start(host, Inner(t));  // runs to its first wait inside this step
    t.Mark("outer-after");
    co_yield nullptr;
    t.Mark("outer2");
}

TEST(Routine, RoutineStartedInsideAnotherRunsSynchronouslyAndWaitsItsOwnFrame) {
    Runtime rt;
    Trace t;
    int host = 0;
    RoutineScheduler::Get().Start(&host, Outer(t, &host));
    rt.StepFrames(3);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"outer@1.5", "inner@1.5", "outer-after@1.5", "outer2@2.5",
                                                 "inner2@2.5"}));
}

// Ticks once on start and once per resume, so after n frames the count is n + 1.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield nullptr;
    }
}
Routine StopsItself(int& ticks, Coroutine& self) {
    ++ticks;
    // The first part runs inside Start, before the caller has assigned the returned handle to
    // self. This wait lets the assignment happen, so that Stop gets a filled handle in the next
    // frame.
    co_yield nullptr;
    ++ticks;
    RoutineScheduler::Get().Stop(self);
    co_yield nullptr;
    ++ticks;  // never reached
}

TEST(Routine, StopEndsRoutinesAndHostStopsAllItsRoutines) {
    Runtime rt;
    RoutineScheduler& rs = RoutineScheduler::Get();
    int a = 0, b = 0, c = 0, host1 = 0, host2 = 0;
    Coroutine ca = rs.Start(&host1, Forever(a));
    rs.Start(&host1, Forever(b));
    rs.Start(&host2, Forever(c));
    EXPECT_EQ(rs.CountFor(&host1), 2);
    rt.StepFrames(2);
    // By now a and b are at 3, one tick from Start and two from frames, and stay there. c belongs
    // to the other host and reaches 5 after two more frames.
    rs.StopAll(&host1);
    EXPECT_FALSE(ca);
    rt.StepFrames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);

    int s = 0;
    Coroutine self;
    self = rs.Start(&host2, StopsItself(s, self));
    rt.StepFrames(3);
    EXPECT_EQ(s, 2);
    EXPECT_FALSE(self);
}

Routine Throws(int& reached) {
    co_yield nullptr;
    ++reached;
    throw InvalidOperationError("routine failed");
}
Routine ThrowsNested(int& reached) {
    co_yield Throws(reached);
    ++reached;  // the parent ends with its child
}

// The child throws in frame 1, which ends the parent too, so reached stays at 1 and one exception
// is logged for the pair. The second routine on the same host keeps ticking: 1 + 3 frames = 4.
TEST(Routine, ThrowingRoutineEndsAndIsLogged) {
    Runtime rt;
    LogCapture log;
    int reached = 0, other = 0, host = 0;
    Coroutine c = RoutineScheduler::Get().Start(&host, ThrowsNested(reached));
    RoutineScheduler::Get().Start(&host, Forever(other));
    rt.StepFrames(3);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(c);
    EXPECT_EQ(other, 4);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: routine failed"));
}

Routine Predicates(Trace& t, bool& flag) {
    co_yield WaitUntil([] { return true; });  // already true: no frame lost
    t.Mark("until-now");
    co_yield WaitUntil([&] { return flag; });
    t.Mark("until");
    co_yield WaitWhile([&] { return flag; });
    t.Mark("while");
}

TEST(Routine, PredicateWaitsAreAskedAtOnceThenOncePerFrame) {
    Runtime rt;
    Trace t;
    bool flag = false;
    int host = 0;
    RoutineScheduler::Get().Start(&host, Predicates(t, flag));
    // Frames 1 and 2 see a false flag. Frame 3 sees it true and goes straight on to WaitWhile,
    // which holds through frame 4 until the flag drops before frame 5.
    rt.StepFrames(2);
    flag = true;
    rt.StepFrames(2);
    flag = false;
    rt.Step();
    EXPECT_EQ(t.lines, (std::vector<std::string>{"until-now@0.out", "until@3.5", "while@5.5"}));
}

TEST(Routine, SecondsWaitsUseScaledTimeAndRealtimeWaitsDoNot) {
    Runtime rt;
    int host = 0;
    int scaledAt = -1, realAt = -1;
    // The result goes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures stay in the lambda object.
    auto scaled = [](int& at) -> Routine {
        co_yield WaitForSeconds{0.1f};
        at = Time::frameCount();
    };
    auto real = [](int& at) -> Routine {
        co_yield WaitForSecondsRealtime{0.1f};
        at = Time::frameCount();
    };
    Time::set_timeScale(0.5f);
    RoutineScheduler::Get().Start(&host, scaled(scaledAt));
    RoutineScheduler::Get().Start(&host, real(realAt));
    rt.StepFrames(12);
    // At 0.02 s a frame, 0.1 s of real time takes 5 frames; at half speed game time gains 0.01 s a
    // frame and needs 10.
    EXPECT_EQ(realAt, 5);
    EXPECT_EQ(scaledAt, 10);
}

enum class Mode { Idle, Busy };
Routine Modes() {
    co_yield Mode::Busy;
    co_yield 42;
    co_yield Mode::Idle;
}

// MoveNext returns true when the body stops at a yield and false once it has run off the end. As
// gives null when the held value has another type, so 42 is not readable as a Mode.
TEST(Routine, HandDrivenRoutineExposesYieldedValues) {
    Routine r = Modes();
    ASSERT_TRUE(r.MoveNext());
    ASSERT_NE(r.Current().As<Mode>(), nullptr);
    EXPECT_EQ(*r.Current().As<Mode>(), Mode::Busy);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().As<Mode>(), nullptr);
    EXPECT_EQ(*r.Current().As<int>(), 42);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.Done());
}

TEST(Routine, EngineWaitsAFrameOnUnknownValuesAndOnAsyncOperations) {
    Runtime rt;
    Trace t;
    int host = 0;
    auto op = MakeRef<AsyncOperation>();
    auto body = [](Trace& tr, Ref<AsyncOperation> o) -> Routine {
        co_yield Mode::Busy;
        tr.Mark("value");
        co_yield o;
        tr.Mark("async");
    };
    RoutineScheduler::Get().Start(&host, body(t, op));
    rt.StepFrames(3);
    // The routine has been waiting on this operation since frame 1; completing it between steps
    // lets it resume in frame 4's Update.
    op->Complete();
    rt.Step();
    EXPECT_EQ(t.lines, (std::vector<std::string>{"value@1.5", "async@4.5"}));
}

TEST(Routine, FixedFramesWaitCountsFixedSteps) {
    RuntimeConfig cfg;
    cfg.targetFrameRate = 60;
    cfg.frameDelta = 0.05;  // 2.5 fixed steps a frame: the wait follows steps, not frames
    Runtime rt(cfg);
    int host = 0;
    int64_t endStep = -1;
    auto body = [](int64_t& end) -> Routine {
        // 0.25 s at the target rate of 60 is 15 steps. At 2.5 steps a frame the 15th falls in
        // frame 6, well within the ten frames run below.
        co_yield WaitForSecondsAsFixedFrames(0.25f);
        end = Runtime::Current().FixedStepCount();
    };
    RoutineScheduler::Get().Start(&host, body(endStep));
    rt.StepFrames(10);
    EXPECT_EQ(endStep, 15);
}

}  // namespace
}  // namespace platform
