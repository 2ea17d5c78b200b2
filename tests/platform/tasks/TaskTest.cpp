/*
 * Drives coroutine tasks through a Runtime that the tests step by hand, so that waits, races,
 * faults and cancellation can be checked at exact frames. A coroutine runs at once up to its first
 * unfinished wait, then goes on inside a Step or inline in the call that settles what it awaits.
 * The expected numbers rest on 20 ms per frame. Strings and counters passed by reference record
 * when a coroutine resumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/tasks/Async.h"

namespace platform {
namespace {

// rt is declared before log, so it is built first and destroyed last. Each test gets a new
// fixture, and the absolute frame numbers rely on counting from 0.
class Tasks : public ::testing::Test {
protected:
    Runtime rt;
    LogCapture log;
};

// ms and value are copied into the coroutine frame, but trace stays a reference, so the caller's
// vector must outlive the wait.
Task<int> DelayedValue(std::vector<std::string>& trace, int ms, int value) {
    trace.push_back("begin");
    co_await Async::Delay(ms);
    trace.push_back("after delay @" + std::to_string(Time::frameCount()));
    co_return value;
}

TEST_F(Tasks, StartEagerlyAndResumeWhenTheDelayIsDue) {
    std::vector<std::string> trace;
    Task<int> t = DelayedValue(trace, 100, 5);
    EXPECT_EQ(trace, std::vector<std::string>{"begin"}) << "runs synchronously to its first wait";
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_THROW(t.Result(), InvalidOperationError);
    rt.StepFrames(5);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), 5);
    EXPECT_EQ(trace.back(), "after delay @5");
}

TEST_F(Tasks, DelayFollowsScaledOrUnscaledTime) {
    struct Case {
        int ms;
        bool ignoreTimeScale;
        float timeScale;
        int expectedFrame;
    };
    // expectedFrame counts from the start of the delay. At half scale a 20 ms frame adds 10 ms of
    // scaled time, so 100 ms takes 10 frames; ignoring the scale, it takes 5.
    const Case cases[] = {
        {0, false, 1.0f, 1},     // the next frame
        {20, false, 1.0f, 1},
        {100, false, 1.0f, 5},
        {100, false, 0.5f, 10},
        {100, true, 0.5f, 5},
        {100, false, 0.0f, -1},  // paused: never
    };
    for (const Case& c : cases) {
        Time::set_timeScale(c.timeScale);
        const int start = Time::frameCount();
        int doneAt = -1;
        // Inputs come as parameters because those are copied into the coroutine frame, whereas
        // captures would stay in the lambda object.
        auto body = [](int ms, bool unscaled, int& at, int base) -> Task<void> {
            co_await Async::Delay(ms, unscaled);
            at = Time::frameCount() - base;
        };
        Task<void> t = body(c.ms, c.ignoreTimeScale, doneAt, start);
        rt.StepFrames(12);
        EXPECT_EQ(doneAt, c.expectedFrame) << c.ms << " ms at scale " << c.timeScale;
    }
}

Task<std::string> Server(TaskCompletionSource<std::string>& answer) { co_return co_await answer.GetTask(); }

// call has two awaiters: apply, which stores the answer whenever it comes, and WhenAny, which
// gives the index of the first task to finish. Index 0 is the delay, so any other winner means
// call.Result() is ready.
Task<std::string> Race(TaskCompletionSource<std::string>& answer, std::string& applied) {
    Task<std::string> call = Server(answer);
    // Late results still apply after a lost race.
    auto apply = [](Task<std::string> c, std::string& out) -> Task<void> { out = co_await c; };
    apply(call, applied).Forget();
    const int winner = co_await Async::WhenAny(Async::Delay(5000), call);
    co_return winner == 0 ? std::string("timeout") : call.Result();
}

TEST_F(Tasks, RaceWonByTheTimeoutKeepsTheLateAnswer) {
    TaskCompletionSource<std::string> answer;
    std::string applied;
    Task<std::string> race = Race(answer, applied);
    // 4.98 s is 249 frames of 20 ms; the next Step reaches the 5000 ms timeout at frame 250.
    rt.StepSeconds(4.98);
    EXPECT_FALSE(race.IsCompleted());
    rt.Step();
    ASSERT_TRUE(race.IsCompleted());
    EXPECT_EQ(race.Result(), "timeout");
    EXPECT_EQ(Time::frameCount(), 250);
    answer.SetResult("tables");
    EXPECT_EQ(applied, "tables");
}

TEST_F(Tasks, RaceWonByTheAnswer) {
    TaskCompletionSource<std::string> answer;
    std::string applied;
    Task<std::string> race = Race(answer, applied);
    rt.StepFrames(3);
    answer.SetResult("tables");
    ASSERT_TRUE(race.IsCompleted()) << "continuations run inline";
    EXPECT_EQ(race.Result(), "tables");
}

TEST_F(Tasks, RaceWonByAFaultFaults) {
    TaskCompletionSource<std::string> answer;
    Task<int32_t> race = Async::WhenAny(Async::Delay(5000), answer.GetTask());
    answer.SetException(std::make_exception_ptr(RpcError("unavailable")));
    ASSERT_TRUE(race.IsFaulted());
    EXPECT_THROW(race.Result(), RpcError);
    // Ties go to the first argument.
    Task<int32_t> tie = Async::WhenAny(Task<int>::FromResult(1), Task<int>::FromResult(2));
    EXPECT_EQ(tie.Result(), 0);
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndFaultsWithTheFirst) {
    TaskCompletionSource<> a, b;
    // The fault in a does not end the wait: all stays pending until the 40 ms delay finishes on
    // frame 2.
    Task<void> all = Async::WhenAll(a.GetTask(), b.GetTask(), Async::Delay(40));
    a.SetException(std::make_exception_ptr(IoError("disk")));
    b.SetResult();
    EXPECT_FALSE(all.IsCompleted());
    rt.StepFrames(2);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Wait(), IoError);
    EXPECT_TRUE(Async::WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

Task<void> Fails() {
    co_await Async::NextFrame();
    throw InvalidOperationError("task failed");
}

TEST_F(Tasks, FaultsReachTheAwaiterAndUnobservedOnesAreLogged) {
    auto awaiter = []() -> Task<std::string> {
        try {
            co_await Fails();
        } catch (const InvalidOperationError& e) {
            co_return e.Message();
        }
        co_return "";
    };
    Task<std::string> caught = awaiter();
    Fails();           // dropped: logged when it faults
    Fails().Forget();  // logged when it faults
    rt.Step();
    EXPECT_EQ(caught.Result(), "task failed");
    // Three Fails tasks fault in that Step, but the awaited one hands its exception to the catch
    // block, which leaves two to log.
    EXPECT_EQ(log.Count(LogType::Exception), 2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: task failed"));
}

TEST_F(Tasks, CancellationCancelsWaitsAndCancelAfterUsesUnscaledTime) {
    CancellationTokenSource cts;
    // With scaled time stopped, the 10000 ms delay cannot end by itself, yet the 100 ms cancel
    // timer fires on the fifth frame, after four frames reach just 80 ms.
    Time::set_timeScale(0.0f);
    cts.CancelAfter(100);
    auto body = [](CancellationToken token, std::string& outcome) -> Task<void> {
        try {
            co_await Async::Delay(10000, false, token);
            outcome = "done";
        } catch (const OperationCanceledError&) {
            outcome = "cancelled";
        }
    };
    std::string outcome;
    Task<void> t = body(cts.Token(), outcome);
    int calls = 0;
    cts.Token().Register([&] { ++calls; });
    rt.StepFrames(4);
    EXPECT_EQ(outcome, "");
    rt.Step();
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cts.IsCancellationRequested());
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledError);
    EXPECT_TRUE(Async::Delay(10, false, cts.Token()).IsCanceled());
    EXPECT_EQ(log.Count(LogType::Exception), 0) << "cancellation is not a fault";
}

TEST_F(Tasks, CompletionSourceSettlesOnce) {
    TaskCompletionSource<int> tcs;
    EXPECT_TRUE(tcs.TrySetResult(1));
    EXPECT_FALSE(tcs.TrySetResult(2));
    EXPECT_FALSE(tcs.TrySetCanceled());
    EXPECT_THROW(tcs.SetResult(3), InvalidOperationError);
    EXPECT_EQ(tcs.GetTask().Result(), 1);
}

TEST_F(Tasks, WaitUntilAsksOncePerFrame) {
    int asked = 0;
    bool flag = false;
    // The predicate runs once inside WaitUntil and then once per frame: 1 + 3 = 4 calls. The fifth
    // sees true and ends the polling.
    Task<void> t = Async::WaitUntil([&] {
        ++asked;
        return flag;
    });
    EXPECT_EQ(asked, 1);
    rt.StepFrames(3);
    EXPECT_EQ(asked, 4);
    flag = true;
    rt.Step();
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    rt.Step();
    EXPECT_EQ(asked, 5);
}

TEST_F(Tasks, AwaitingAnAsyncOperation) {
    auto op = MakeRef<AsyncOperation>();
    bool resumed = false;
    auto body = [](Ref<AsyncOperation> o, bool& r) -> Task<void> {
        co_await o;
        r = true;
    };
    Task<void> t = body(op, resumed);
    rt.Step();
    EXPECT_FALSE(resumed);
    op->Complete();
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

struct Witness {
    int* destroyed;
    ~Witness() { ++*destroyed; }
};

// w lives in the coroutine frame across the wait. The body does not get past co_await here, so w
// is destroyed with the frame itself.
Task<void> WaitsForever(TaskCompletionSource<>& never, int* destroyed) {
    Witness w{destroyed};
    co_await never.GetTask();
}

TEST(TaskFrames, TasksThatCanNeverFinishAreFreedWhenTheRuntimeEnds) {
    int destroyed = 0;
    {
        // The inner scope ends the runtime before the last check. Dropping the returned task does
        // not free its frame, hence the 0 after three steps.
        Runtime rt;
        TaskCompletionSource<> never;
        WaitsForever(never, &destroyed);
        rt.StepFrames(3);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace platform
