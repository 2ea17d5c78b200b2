// One frame of a busy scene: 1,000 behaviours each running a routine, 1,000 active timers and
// 100 tasks waiting. Reported per behaviour, with the heap allocations a warm frame makes.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/loop/Routine.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Async.h"
#include "testkit/AllocationCounter.h"

namespace {

using namespace platform;

// The update does next to nothing, so what is measured is mainly the cost of calling it.
struct Spinner : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

// Never finishes: each resume adds one to the caller's counter and suspends again. The counter is
// held by reference, so it must be alive whenever the routine is resumed.
Routine Pulse(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield nullptr;
    }
}

// The delay is far longer than the warm-up, so the tasks are still waiting when measuring starts.
Task<void> LongWait() { co_await Async::Delay(3600 * 1000); }

void BM_Frame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    harness::TestRuntime t;
    int ticks = 0, timerTicks = 0;
    std::vector<Ref<IDisposable>> subs;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < behaviours; ++i) {
        auto s = GameObject::Create("spinner")->AddComponent<Spinner>();
        s->StartCoroutine(Pulse(ticks));
    }
    // Periods run from 0.02 to 0.20 seconds, a hundred timers on each, so they do not all fire on
    // the same frames. For example, i = 13 gives 0.02 * 4 = 0.08.
    for (int i = 0; i < 1000; ++i)
        subs.push_back(Observables::Interval(0.02f * static_cast<float>(1 + i % 10)).Subscribe([&](int64_t) { ++timerTicks; }));
    for (int i = 0; i < 100; ++i) tasks.push_back(LongWait());
    // Untimed frames let first-time allocations happen before the counting starts.
    t.StepFrames(20);
    int64_t allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        t.Step();
        allocations += count.Allocations();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Inverting the rate gives time per behaviour: 500 frames of 1000 behaviours in 0.5 seconds
    // come to one microsecond each. The whole frame is shared out this way, timers and tasks
    // included.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(ticks);
    benchmark::DoNotOptimize(timerTicks);
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
