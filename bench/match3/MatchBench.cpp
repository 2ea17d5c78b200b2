// Match analysis over a full 12-by-9 field of settled plain chips in random colours (3 to 7
// colours, squares on and off): the match from every slot, and the whole-field update that
// waits for falling chips, with the allocations of each.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/data/ItemColorUtils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MatchAnalizer.h"
#include "testkit/AllocationCounter.h"

namespace {

// The constructor does all the set-up, so both benchmarks can create a field and go straight to
// their timed loops.
struct RandomField : bench::BoardScene {
    RandomField(int colors, bool squares) {
        rule->Squares = squares;
        StartSession();
        MakeField();
        auto* chipTemplate = pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName);
        // The seed depends on the number of colours alone, so the runs with squares on and off get
        // the same field and can be compared. Three colours give seed 1237.
        std::mt19937 random(1234u + static_cast<unsigned>(colors));
        // Both bounds are inclusive: with 3 colours the draws are 0, 1 and 2, which pick the first
        // three physical colours.
        std::uniform_int_distribution<int> color(0, colors - 1);
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            auto* chip = pool->Emit<game::SimpleChip>(chipTemplate, false, true);
            chip->set_Color(game::ItemColorUtils::PhysicalColors[static_cast<size_t>(color(random))]);
            chip->Setup(slot, {1, 1});
            chip->TryMatch();
        }
        // Collected once here so that the timed loop does not pay for building the list.
        slots = registry->SlotManager->GetAllActive();
    }

    game::MatchAnalizer& Analizer() { return *rule->MatchAnalizer; }
    // Looks the record up through the current session on each call, so a session must be running.
    game::FieldData& Data() { return game::SearchRecordOf(*registry->SessionAssistant->CurrentSession()); }

    std::vector<game::Slot*> slots;
};

// Registers ten runs, five colour counts with squares off and on. The order matters: the
// benchmarks read colours from range(0) and squares from range(1).
void Args(benchmark::internal::Benchmark* b) {
    for (int colors = 3; colors <= 7; ++colors)
        for (int squares = 0; squares <= 1; ++squares) b->Args({colors, squares});
    b->ArgNames({"colors", "squares"});
}

// One iteration asks for the match at every active slot, so the reported time is for the whole
// field, while the allocations are divided down to one slot.
void BM_GetMatchInPerSlot(benchmark::State& state) {
    RandomField field(static_cast<int>(state.range(0)), state.range(1) != 0);
    int64_t calls = 0, allocations = 0, matches = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        for (game::Slot* slot : field.slots) {
            auto solution = field.Analizer().GetMatchIn(slot, false);
            // Neither an empty result nor one with zero potential counts as a match.
            if (solution && solution->Potential > 0) ++matches;
            benchmark::DoNotOptimize(solution);
        }
        allocations += count.Allocations();
        calls += static_cast<int64_t>(field.slots.size());
    }
    state.SetItemsProcessed(calls);
    state.counters["allocs/slot"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
    // Equals matches per pass over the field. With 108 slots, 10 passes make 1080 calls; 300
    // matches then give 300 * 108 / 1080 = 30.
    state.counters["matching slots"] =
        benchmark::Counter(static_cast<double>(matches) * static_cast<double>(field.slots.size()) / static_cast<double>(calls));
}
BENCHMARK(BM_GetMatchInPerSlot)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_UpdateMatchInfoWaiting(benchmark::State& state) {
    RandomField field(static_cast<int>(state.range(0)), state.range(1) != 0);
    // An untimed first update, so that the work and allocations of filling the record for the
    // first time stay out of the figures.
    field.Analizer().UpdateMatchInfo(true);
    int64_t updates = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        // Nothing in the loop moves or recolours a chip between updates, so each one analyses a
        // field laid out by the constructor.
        field.Analizer().UpdateMatchInfo(true);
        allocations += count.Allocations();
        ++updates;
    }
    state.counters["allocs/update"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(updates));
    // Read after the loop, so both counts show what the record holds after the last update, not a
    // sum over the run.
    state.counters["matches"] = field.Data().Matches.Count();
    state.counters["pairs"] = static_cast<double>(field.Data().Pairs.size());
}
BENCHMARK(BM_UpdateMatchInfoWaiting)->Apply(Args)->Unit(benchmark::kMicrosecond);

}  // namespace
