/*
 * Checks when stream values arrive, how streams end and where errors go, using a frame loop that
 * is stepped by hand. The tests subscribe with handlers that record into locals, then step the
 * runtime or push values into a subject, and compare the records. Subjects deliver inside OnNext
 * and need no frame, while timer and update streams move only as frames are stepped. Several tests
 * compare absolute frame numbers, which works because gtest builds a new fixture, and so a new
 * Runtime, for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/rx/Streams.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Turns 'a' and 1 into "a1", so two subscribers can share one list. The string is made from the
// char first, since a char plus an int would be arithmetic.
std::string Tag(char prefix, int v) {
    std::string s(1, prefix);
    s += std::to_string(v);
    return s;
}

class Rx : public ::testing::Test {
protected:
    // Declared before the capture, so it is built first and destroyed last; its shutdown is not
    // captured.
    Runtime rt;
    LogCapture log;
};

TEST_F(Rx, IntervalTicksOnePeriodApartUntilTakeWhileFails) {
    struct Case {
        double frameDelta;
        float period;
        int limit;
        std::vector<int> expectedFrames;  // frame of each passed tick
    };
    // With frames of 0.02 and a period of 0.1, ticks fall due at 0.1, 0.2 and 0.3, which are
    // frames 5, 10 and 15. With frames of 0.25, frame 1 passes the ticks due at 0.1 and 0.2, and
    // frame 2 those due at 0.3 and 0.4.
    const Case cases[] = {
        {0.02, 0.1f, 3, {5, 10, 15}},
        {0.02, 0.02f, 2, {1, 2}},
        {0.25, 0.1f, 4, {1, 1, 2, 2}},  // a long frame covers two due times: two ticks, in order
    };
    for (const Case& c : cases) {
        rt.Config().frameDelta = c.frameDelta;
        // The cases share one runtime whose frame count keeps rising, so ticks are counted from
        // here.
        const int base = Time::frameCount();
        std::vector<int> frames;
        std::vector<int64_t> values;
        bool completed = false;
        auto sub = Observables::Interval(c.period)
                       .TakeWhile([&](int64_t n) { return n < c.limit; })
                       .Subscribe(
                           [&](int64_t n) {
                               values.push_back(n);
                               frames.push_back(Time::frameCount() - base);
                           },
                           nullptr, [&] { completed = true; });
        // Completion takes one tick beyond the limit. In the first case that is value 3, due at
        // 0.4 on frame 20, so fewer steps would leave completed false.
        rt.StepFrames(20);
        EXPECT_EQ(frames, c.expectedFrames) << "period " << c.period;
        ASSERT_EQ(values.size(), static_cast<size_t>(c.limit));
        for (int i = 0; i < c.limit; ++i) EXPECT_EQ(values[static_cast<size_t>(i)], i);
        EXPECT_TRUE(completed) << "the first failing tick completes, unpassed";
    }
}

TEST_F(Rx, TimersUseScaledTimeUnlessTold) {
    int scaledAt = -1, unscaledAt = -1;
    // The unscaled timer fires on frame 5, so a frame is worth 0.02. At half speed it is worth
    // 0.01, and 0.1 takes 10 frames.
    Time::set_timeScale(0.5f);
    auto a = Observables::Timer(0.1f).Subscribe([&](int64_t) { scaledAt = Time::frameCount(); });
    auto b = Observables::Timer(0.1f, true).Subscribe([&](int64_t) { unscaledAt = Time::frameCount(); });
    rt.StepFrames(12);
    EXPECT_EQ(unscaledAt, 5);
    EXPECT_EQ(scaledAt, 10);
}

TEST_F(Rx, EveryUpdateStartsNextFrameAndStopsOnDispose) {
    std::vector<int64_t> frames;
    // The value passed is the frame number: the first call comes in frame 1, not inside Subscribe,
    // and none follows the dispose after frame 3.
    auto sub = Observables::EveryUpdate().Subscribe([&](int64_t f) { frames.push_back(f); });
    std::vector<int64_t> late;
    auto lateSub = Observables::EveryLateUpdate().First().Subscribe([&](int64_t f) { late.push_back(f); });
    rt.StepFrames(3);
    sub->Dispose();
    rt.StepFrames(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(late, (std::vector<int64_t>{1}));
}

TEST_F(Rx, SubjectsAreSilentAfterCompletionAndBehaviorSubjectsReplay) {
    Subject<int> subject;
    std::vector<std::string> seen;
    auto s1 = subject.Subscribe([&](int v) { seen.push_back(Tag('a', v)); }, nullptr,
                                [&] { seen.push_back("a done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    // Dropped, as the subject has completed. A later subscriber gets only the completion, at once
    // inside Subscribe.
    subject.OnNext(2);
    auto s2 = subject.Subscribe([&](int v) { seen.push_back(Tag('b', v)); }, nullptr,
                                [&] { seen.push_back("b done"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a done", "b done"}));

    BehaviorSubject<int> value(5);
    std::vector<int> got;
    // The current value 5 arrives inside Subscribe. After the dispose, 7 is still stored although
    // nobody receives it.
    auto s3 = value.Subscribe([&](int v) { got.push_back(v); });
    value.OnNext(6);
    s3->Dispose();
    value.OnNext(7);
    EXPECT_EQ(got, (std::vector<int>{5, 6}));
    EXPECT_EQ(value.Value(), 7);
}

TEST_F(Rx, ADisposedBehaviorSubjectSubscriptionLeavesTheSubject) {
    BehaviorSubject<int> value(1);
    int calls = 0;
    // Each pass gets the replayed 1 and then disposes its handle, so 100 passes give 100 calls. An
    // entry left on the list would be called again by OnNext(2) and raise the count.
    for (int i = 0; i < 100; ++i) value.Subscribe([&](int) { ++calls; })->Dispose();
    EXPECT_EQ(calls, 100) << "each one got the replay";
    EXPECT_FALSE(value.HasObservers()) << "none stays on the subject's list";
    value.OnNext(2);
    EXPECT_EQ(calls, 100);

    // Errors and completion still reach a live subscriber through its own sink.
    bool done = false;
    auto live = value.Subscribe(nullptr, nullptr, [&] { done = true; });
    value.OnCompleted();
    EXPECT_TRUE(done);
    live->Dispose();
}

TEST_F(Rx, OperatorsKeepOrderAndComplete) {
    Subject<int> a, b;
    std::vector<int> merged;
    bool mergedDone = false;
    // Where and Select come before Merge, so they shape only a's values: 1 becomes 10, 2 is
    // filtered out and 3 becomes 30, while b's 5 passes unchanged. Merge completes only when both
    // sources have.
    auto m = a.AsObservable()
                 .Where([](int v) { return v % 2 == 1; })
                 .Select([](int v) { return v * 10; })
                 .Merge(b.AsObservable())
                 .Subscribe([&](int v) { merged.push_back(v); }, nullptr, [&] { mergedDone = true; });
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext(5);
    a.OnNext(3);
    a.OnCompleted();
    EXPECT_FALSE(mergedDone);
    b.OnCompleted();
    EXPECT_EQ(merged, (std::vector<int>{10, 5, 30}));
    EXPECT_TRUE(mergedDone);

    std::vector<int> skipped;
    Subject<int> c;
    // SkipWhile stops testing at the first value that fails: 3 opens the gate, and the later 1
    // passes though it is below 3.
    auto s = c.AsObservable().SkipWhile([](int v) { return v < 3; }).Subscribe([&](int v) { skipped.push_back(v); });
    for (int v : {1, 2, 3, 1, 4}) c.OnNext(v);
    EXPECT_EQ(skipped, (std::vector<int>{3, 1, 4}));

    std::vector<int> concat;
    auto cc = Observable<int>::Return(1).Concat(Observable<int>::Return(2)).Subscribe([&](int v) { concat.push_back(v); });
    EXPECT_EQ(concat, (std::vector<int>{1, 2}));

    std::vector<int> all;
    auto w = Observable<int>::WhenAll({Observable<int>::Return(4), Observable<int>::Return(5)})
                 .Subscribe([&](const std::vector<int>& v) { all = v; });
    EXPECT_EQ(all, (std::vector<int>{4, 5}));
}

TEST_F(Rx, FirstFailsOnAnEmptyStreamAndUnhandledErrorsAreLogged) {
    std::string error;
    // Empty completes without a value, which First turns into an error. The error arrives as an
    // exception_ptr and has to be rethrown before its type and message can be read.
    auto s = Observable<int>::Empty().First().Subscribe(nullptr, [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const InvalidOperationError& ex) {
            error = ex.Message();
        }
    });
    EXPECT_EQ(error, "Sequence contains no elements.");
    auto s2 = Observable<int>::Empty().First().Subscribe();
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: Sequence contains no elements."));
    Subject<int> subject;
    // A throw inside the selector becomes the stream's error instead of escaping from OnNext; with
    // no error handler it goes to the log.
    auto s3 = subject.AsObservable().Select([](int) -> int { throw FormatError("bad value"); }).Subscribe();
    subject.OnNext(1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "FormatException: bad value"));
}

TEST_F(Rx, ThrowingHandlerOnATimerIsLoggedAndEndsThatSubscription) {
    int calls = 0;
    // The throw ends only this subscription: calls stays at 1 over three frames, while the second
    // subscription counts all 3.
    auto s = Observables::EveryUpdate().Subscribe([&](int64_t) {
        ++calls;
        throw InvalidOperationError("handler");
    });
    int other = 0;
    auto s2 = Observables::EveryUpdate().Subscribe([&](int64_t) { ++other; });
    rt.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(log.Count(LogType::Exception), 1);
}

TEST_F(Rx, TakeUntilDestroyAndAddToFollowTheObject) {
    auto go = GameObject::Create("owner");
    int ticks = 0, added = 0;
    bool ended = false;
    auto s = TakeUntilDestroy(Observables::EveryUpdate(), go).Subscribe([&](int64_t) { ++ticks; }, nullptr, [&] { ended = true; });
    AddTo(Observables::EveryUpdate().Subscribe([&](int64_t) { ++added; }), go);
    rt.StepFrames(2);
    Object::Destroy(go);
    rt.StepFrames(3);
    // Asked between frames, the destruction runs at the end of the next frame's first phase.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(ended);
    bool endedAtOnce = false;
    // The object is already gone, so the stream completes inside Subscribe, without a frame.
    auto late = TakeUntilDestroy(Observables::EveryUpdate(), go).Subscribe(nullptr, nullptr, [&] { endedAtOnce = true; });
    EXPECT_TRUE(endedAtOnce);
}

struct Plain : Behaviour {};

TEST_F(Rx, TakeUntilDisableEndsWithTheBehavioursDisable) {
    struct Case {
        const char* name;
        void (*end)(GameObject&, Behaviour&);
    };
    const Case cases[] = {
        {"behaviour disabled", [](GameObject&, Behaviour& b) { b.set_enabled(false); }},
        {"object deactivated", [](GameObject& go, Behaviour&) { go.SetActive(false); }},
        {"object destroyed", [](GameObject& go, Behaviour&) { Object::Destroy(Handle<Object>(&go)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto go = GameObject::Create("owner");
        Handle<Behaviour> b(go->AddComponent<Plain>().Get());
        int ticks = 0;
        bool ended = false;
        auto s = TakeUntilDisable(Observables::EveryUpdate(), b).Subscribe([&](int64_t) { ++ticks; }, nullptr,
                                                                             [&] { ended = true; });
        rt.StepFrames(2);
        // Each way of ending comes between frames, after 2 ticks. Even the deferred destroy takes
        // effect before the next Update, so no case sees a third tick.
        c.end(*go, *b);
        rt.StepFrames(3);
        EXPECT_EQ(ticks, 2);
        EXPECT_TRUE(ended);
        // In the destroy case the handle is already false. For the others, the extra step lets the
        // deferred destruction run before the next case.
        if (go) Object::Destroy(go);
        rt.Step();
    }
    bool endedAtOnce = false;
    auto late = TakeUntilDisable(Observables::EveryUpdate(), Handle<Behaviour>())
                    .Subscribe(nullptr, nullptr, [&] { endedAtOnce = true; });
    EXPECT_TRUE(endedAtOnce) << "a missing behaviour ends the stream at once";
}

TEST_F(Rx, ADroppedHandleDoesNotEndTheSubscription) {
    Subject<int> subject;
    int got = 0;
    // The returned handle is discarded, yet 2 and 3 still add up to 5: letting go of a handle is
    // not a Dispose.
    subject.AsObservable().Where([](int v) { return v > 0; }).Subscribe([&](int v) { got += v; });
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(got, 5);
}

TEST_F(Rx, ApplicationPauseAndFocusStreams) {
    std::vector<bool> pauses, focus;
    auto p = Observables::ApplicationPause().Subscribe([&](bool v) { pauses.push_back(v); });
    auto f = Observables::ApplicationFocus().Subscribe([&](bool v) { focus.push_back(v); });
    Application::SimulatePause(true);
    Application::SimulateFocus(false);
    p->Dispose();
    Application::SimulatePause(false);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(focus, std::vector<bool>{false});
    f->Dispose();  // a live subscription to an application event would outlive the test
}

TEST_F(Rx, CompositeDisposesEverythingAndLateAdditions) {
    CompositeDisposable group;
    int disposed = 0;
    group.Add(Disposable::Create([&] { ++disposed; }));
    group.Add(Disposable::Create([&] { ++disposed; }));
    group.Dispose();
    // Disposing again does nothing, so the count is 2, not 4.
    group.Dispose();
    EXPECT_EQ(disposed, 2);
    // The group stays disposed, so an addition is disposed at once inside Add.
    group.Add(Disposable::Create([&] { ++disposed; }));
    EXPECT_EQ(disposed, 3);
}

}  // namespace
}  // namespace platform
