// A full cascade step while a 12-by-9 field, emptied of all its chips, refills: one frame of the
// board (its one fixed step advances gravity and the matched chips' destruction) plus the
// matching pass, with the allocations per step. The matches the refill makes are hit and their
// cells refilled in turn; when the field is full and quiet it is emptied again outside the timing.
// A dozen whole refills run first, untimed, so that the figures are those of a warm field.

#include <benchmark/benchmark.h>

#include "bench/match3/RefillField.h"
#include "testkit/AllocationCounter.h"

namespace {

using match3_bench::RefillField;

void BM_CascadeStepRefillingAnEmptiedField(benchmark::State& state) {
    RefillField field;
    if (!field.WarmUp(match3_bench::kWarmRefills)) {
        state.SkipWithError("the field did not refill while warming up");
        return;
    }
    field.Empty();
    int64_t steps = 0, allocations = 0, refills = 0, matchSteps = 0;
    for (auto _ : state) {
        if (steps > 0 && !field.EmptyOnceQuiet(state, refills)) return;
        const int32_t date = field.rule->MatchDate;
        testkit::AllocationCounter count;
        field.Falling().Update();
        field.RestOfTheFrame();
        allocations += count.Allocations();
        if (field.rule->MatchDate != date) ++matchSteps;
        ++steps;
    }
    state.counters["steps/refill"] =
        refills > 0 ? static_cast<double>(steps) / static_cast<double>(refills) : static_cast<double>(steps);
    state.counters["matching steps/refill"] =
        refills > 0 ? static_cast<double>(matchSteps) / static_cast<double>(refills) : static_cast<double>(matchSteps);
    // Refills that ended quiet; none means the field never settled within the run.
    state.counters["refills"] = static_cast<double>(refills);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_CascadeStepRefillingAnEmptiedField)->Unit(benchmark::kMicrosecond);

}  // namespace
