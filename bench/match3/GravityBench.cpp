// One fixed-step gravity update while a 12-by-9 field, emptied of all its chips, refills from
// the generators along its top row; with the allocations per step. The rest of each frame (the
// destroy routines and the matching pass that the landings call for) runs outside the timing.
// When the field is full and quiet its chips are taken away again and every cell is queued.
// A dozen whole refills run first, untimed, so that the figures are those of a warm field.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/match3/RefillField.h"
#include "testkit/AllocationCounter.h"

namespace {

using match3_bench::RefillField;

void BM_GravityStepRefillingAnEmptiedField(benchmark::State& state) {
    RefillField field;
    if (!field.WarmUp(match3_bench::kWarmRefills)) {
        state.SkipWithError("the field did not refill while warming up");
        return;
    }
    field.Empty();
    int64_t steps = 0, allocations = 0, refills = 0;
    for (auto _ : state) {
        if (!field.EmptyOnceQuiet(state, refills)) return;
        {
            testkit::AllocationCounter count;
            field.Falling().Update();
            allocations += count.Allocations();
        }
        ++steps;
        // The chips' destruction and the matching pass need the rest of the frame; not timed.
        state.PauseTiming();
        field.RestOfTheFrame();
        state.ResumeTiming();
    }
    state.counters["steps/refill"] =
        refills > 0 ? static_cast<double>(steps) / static_cast<double>(refills) : static_cast<double>(steps);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_GravityStepRefillingAnEmptiedField)->Unit(benchmark::kMicrosecond);

}  // namespace
