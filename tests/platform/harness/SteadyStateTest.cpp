/*
 * Fills a runtime with behaviours, routines, timers and waiting tasks, lets it warm up, and then
 * demands that 300 further frames make no allocation. The counters show that the work really ran
 * during those frames, since an idle runtime would pass too.
 */
#include <gtest/gtest.h>

#include "platform/harness/TestRuntime.h"
#include "platform/loop/Routine.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Async.h"
#include "testkit/AllocationCounter.h"

namespace platform {
namespace {

struct Spinner : Behaviour {
    int updates = 0;
    int steps = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
};

// The routine never ends, and each round goes through four kinds of wait, so the measured frames
// cover the bookkeeping of them all.
Routine Pulse(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield nullptr;
        co_yield WaitForSeconds{0.04f};
        co_yield WaitForFixedUpdate{};
        co_yield WaitForEndOfFrame{};
    }
}

Task<void> LongWait(int& done) {
    // An hour is far longer than the test runs, so these tasks stay pending throughout, and done
    // must still be zero at the end.
    co_await Async::Delay(3600 * 1000);
    ++done;
}

TEST(SteadyState, AFrameWithAThousandBehavioursAndRoutinesAllocatesNothing) {
    harness::TestRuntime t;
    std::vector<Handle<Spinner>> spinners;
    int ticks = 0, timerTicks = 0, done = 0;
    std::vector<Ref<IDisposable>> subs;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < 1000; ++i) {
        auto go = GameObject::Create("spinner");
        auto s = go->AddComponent<Spinner>();
        s->StartCoroutine(Pulse(ticks));
        spinners.push_back(s);
        // The remainder gives periods from 0.02 to 0.06 seconds, so the timers do not all come due
        // in the same frames.
        subs.push_back(Observables::Interval(0.02f + 0.01f * static_cast<float>(i % 5)).Subscribe([&](int64_t) { ++timerTicks; }));
    }
    for (int i = 0; i < 100; ++i) tasks.push_back(LongWait(done));
    t.StepFrames(50);  // warm: lists have grown to their size

    testkit::AllocationCounter count;
    t.StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
    // Fifty frames of warming up and 300 measured ones make 350, so no update was skipped.
    EXPECT_EQ(spinners[999]->updates, 350);
    EXPECT_GT(ticks, 1000 * 50);
    EXPECT_GT(timerTicks, 1000 * 100);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace platform
