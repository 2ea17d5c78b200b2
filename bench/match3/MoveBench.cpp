// Move analysis, baking and shuffling on full 12-by-9 fields: FindMoves per board and per
// neighbour pair tried (with its allocations once warm), a bake of an all-uncoloured board in
// three colours, and a shuffle of a field without moves whose free cells are walled in by
// blocks (every deal fails, so it runs to its last one).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleContents.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "match3/rules/Baker.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MoveAnalizer.h"
#include "testkit/AllocationCounter.h"

namespace {

// Sets up a board by hand and times three parts of the match-3 rule on it. A MoveField starts a
// session, makes the field and lets the predicate decide between chip and block for each slot; the
// benchmarks then call the rule's analizer or baker directly. The two that bake call Colors first,
// which installs the probabilities for the three colours. The search and the shuffle keep one
// field for the whole run, while the bake builds a new one per pass.
struct MoveField : bench::BoardScene {
    // Chips on every cell for which `free` holds, a block on every other one; colour -1 leaves
    // the chips without a colour.
    MoveField(int colors, bool (*free)(int x, int y)) {
        StartSession();
        MakeField();
        auto* chipTemplate = pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName);
        auto* blockTemplate = pool->GetPrefab<game::samples::SampleBlock>(game::samples::BlockName);
        // The seed depends on the colour count alone, 4324 for three colours, so repeated runs of
        // one case get the same chips.
        std::mt19937 random(4321u + static_cast<unsigned>(colors));
        // With no colours the upper bound stays 0: the distribution must not get a reversed range,
        // and 0 - 1 would give -1.
        std::uniform_int_distribution<int> color(0, colors > 0 ? colors - 1 : 0);
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            if (!free(slot->Coord().x, slot->Coord().y)) {
                auto* block = pool->Emit<game::samples::SampleBlock>(blockTemplate, false, true);
                block->Setup(slot, {1, 1});
                continue;
            }
            auto* chip = pool->Emit<game::SimpleChip>(chipTemplate, false, true);
            chip->set_Color(colors > 0 ? game::ItemColorUtils::PhysicalColors[static_cast<size_t>(color(random))]
                                       : game::ItemColor::Unknown);
            chip->Setup(slot, {1, 1});
            chip->TryMatch();
        }
    }
    void Colors(std::vector<game::ItemColor> colors) {
        // Held in a member because the probability runtime below gets a bare pointer to it, and a
        // local reference would end with this method.
        design = platform::MakeRef<game::LevelDesign>();
        design->colorsToGenerate = colors;
        auto chip = std::make_shared<game::ChipProbabilityInfo>();
        chip->ChipName = game::samples::SimpleChipName;
        chip->Probabilities = {1, 1, 1};
        auto table = std::make_shared<game::LevelProbabilityInfo>();
        table->Probabilities = {chip};
        registry->FieldAssistant->MainProbabilityRuntime =
            platform::MakeRef<game::ProbabilityRuntime>(table, design.get());
    }
    game::FieldData& Data() { return game::SearchRecordOf(*registry->SessionAssistant->CurrentSession()); }
    platform::Ref<game::LevelDesign> design;
};

bool Everywhere(int, int) { return true; }
// Cells sharing an edge differ by one in x + y, so (0,0) is free, (1,0) is blocked, and no two
// free cells are direct neighbours.
bool Checkerboard(int x, int y) { return (x + y) % 2 == 0; }

void BM_FindMovesFullBoard(benchmark::State& state) {
    MoveField field(static_cast<int>(state.range(0)), &Everywhere);
    game::MoveAnalizer& analizer = *field.rule->MoveAnalizer;
    // One search before the loop lets buffers grow, so that first-time allocations stay out of
    // allocs/board.
    analizer.FindMoves();
    int64_t boards = 0, pairs = 0, allocations = 0, moves = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        analizer.FindMoves();
        allocations += count.Allocations();
        pairs += analizer.PairsTried();
        moves += field.Data().Moves.Count();
        ++boards;
    }
    state.SetItemsProcessed(boards);
    state.counters["pairs/board"] = benchmark::Counter(static_cast<double>(pairs) / static_cast<double>(boards));
    // Seconds per pair, shown with the unit's prefix.
    state.counters["pair"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
    state.counters["moves/board"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(boards));
    // Divided as doubles: one allocation in four boards shows as 0.25, where integer division
    // would give 0.
    state.counters["allocs/board"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(boards));
}
BENCHMARK(BM_FindMovesFullBoard)->DenseRange(3, 7)->ArgName("colors")->Unit(benchmark::kMicrosecond);

void BM_BakeAllUncoloured(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Baking changes the chips, so a used field cannot serve again; 0 colours leaves the new
        // chips Unknown.
        auto field = std::make_unique<MoveField>(0, &Everywhere);
        field->Colors({game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue});
        game::ConsequentRandom::Init(static_cast<int32_t>(state.iterations()));
        state.ResumeTiming();
        field->rule->BakeField();
        state.PauseTiming();
        // Destroyed here, while the clock is stopped. Left to the end of the loop body, the
        // teardown would run after ResumeTiming and count as baking time.
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BakeAllUncoloured)->Unit(benchmark::kMillisecond);

void BM_ShuffleWalledInField(benchmark::State& state) {
    MoveField field(3, &Checkerboard);
    field.Colors({game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue});
    field.rule->BakeField();
    game::Baker& baker = *field.rule->Baker;
    int64_t failed = 0;
    for (auto _ : state)
        if (!baker.Shuffle(0)) ++failed;
    // Averaged over the passes: 1 means that every shuffle failed, and a lower value that some
    // ended early with success.
    state.counters["failed"] = benchmark::Counter(static_cast<double>(failed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShuffleWalledInField)->Unit(benchmark::kMillisecond);

}  // namespace
