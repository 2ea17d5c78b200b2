// One fixed step of the falling controller with all 108 chips of a full field falling: between
// slot centres (moves only), and over whole one-slot falls (each chip generated above its own
// slot, so the landing steps re-plan and settle), with the allocations per step.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchBoard.h"
#include "board/contents/AChip.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleContents.h"
#include "match3/Falling.h"
#include "testkit/AllocationCounter.h"

namespace {

struct FullField : bench::BoardScene {
    FullField() {
        StartSession();
        MakeField();
        auto* chipTemplate = pool->GetPrefab<game::samples::SampleChip>(game::samples::ChipName);
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            game::AChip* chip = pool->Emit<game::samples::SampleChip>(chipTemplate, false, true);
            chip->Setup(slot, {1, 1});
        }
    }

    // Every chip generated `height` above its own slot and falling into it.
    void Drop(float height) {
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            game::AChip* chip = slot->Chip();
            chip->ResetState();
            chip->set_LocalPosition({0.0f, height, 0.0f});
            chip->Mover().FallIntoSpawnPoint();
        }
    }

    // The falling controller's step, last added first, then the refill queue.
    void Step() {
        auto& chips = Falling().FallingChips;
        for (int32_t i = chips.Count() - 1; i >= 0; --i) {
            if (i >= chips.Count()) continue;
            if (game::AChip* chip = chips[i].Get()) chip->Mover().Update();
        }
        Falling().SlotsToFill.clear();
    }
};

void BM_FallingStepBetweenCentres(benchmark::State& state) {
    FullField field;
    // Far above their slots: every measured step only moves the chips.
    field.Drop(1.0e6f);
    if (field.Falling().FallingChips.Count() != 108) {
        state.SkipWithError("not every chip falls");
        return;
    }
    field.Step();
    int64_t steps = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        field.Step();
        allocations += count.Allocations();
        ++steps;
    }
    state.counters["chips"] = 108;
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_FallingStepBetweenCentres)->Unit(benchmark::kMicrosecond);

void BM_FallingStepWholeFalls(benchmark::State& state) {
    FullField field;
    int64_t steps = 0, allocations = 0;
    for (auto _ : state) {
        if (field.Falling().FallingChips.Count() == 0) {
            state.PauseTiming();
            field.Drop(1.0f);
            state.ResumeTiming();
        }
        testkit::AllocationCounter count;
        field.Step();
        allocations += count.Allocations();
        ++steps;
    }
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_FallingStepWholeFalls)->Unit(benchmark::kMicrosecond);

}  // namespace
