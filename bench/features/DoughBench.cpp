// The dough's two costly steps on a full 12-by-9 field: one growth run with dough on the left
// half and plain chips on the right, and splitting a 108-cell group in two and joining it again
// (the flood fill that divides it and the eye placement search that rebuilds its eyes).

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/engine/ConsequentRandom.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleDough.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Dough.h"
#include "board/contents/SimpleChip.h"

namespace {

game::DoughChip* PutDough(bench::BoardScene& scene, game::Slot* slot) {
    auto* dough = scene.pool->Emit<game::DoughChip>(
        scene.pool->GetPrefab<game::DoughChip>(game::samples::DoughChipName), false, true);
    dough->Setup(slot, {1, 1});
    return dough;
}

void BM_DoughGrowthWithDoughOnHalfTheField(benchmark::State& state) {
    bench::BoardScene scene(60);
    scene.StartSession();
    scene.MakeField();
    game::ConsequentRandom::Init(3);
    auto& manager = *scene.registry->SlotManager;
    for (game::Slot* slot : manager.GetAll()) {
        if (slot->X() < game::SlotManager::Width / 2) {
            PutDough(scene, slot);
        } else {
            auto* chip = scene.pool->Emit<game::SimpleChip>(
                scene.pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
            chip->set_Color(game::ItemColor::Red);
            chip->Setup(slot, {1, 1});
        }
    }
    game::DoughReaction reaction(scene.rule.Get());
    size_t targets = 0;
    for (auto _ : state) {
        platform::Routine run = reaction.React(&manager);
        while (run.MoveNext()) {
        }
        targets += reaction.PossibleTargets().size();
        // The growth itself is not measured: the started spawn never gets to place its cell.
        scene.rule->StopAllCoroutines();
    }
    benchmark::DoNotOptimize(targets);
    state.counters["dough slots"] = static_cast<double>(reaction.DoughSlots().size());
}
BENCHMARK(BM_DoughGrowthWithDoughOnHalfTheField)->Unit(benchmark::kMicrosecond);

void BM_DoughGroupOf108SplitAndRejoined(benchmark::State& state) {
    bench::BoardScene scene(60);
    scene.StartSession();
    scene.MakeField();
    auto& manager = *scene.registry->SlotManager;
    std::vector<game::DoughChip*> column;
    for (game::Slot* slot : manager.GetAll()) {
        game::DoughChip* dough = PutDough(scene, slot);
        if (slot->X() == game::SlotManager::Width / 2) column.push_back(dough);
    }
    game::DoughDecorator* decorator = game::DoughChip::DecoratorInstance();
    if (!decorator || decorator->Groups().size() != 1) {
        state.SkipWithError("the field's dough is not one group");
        return;
    }
    size_t groups = 0;
    for (auto _ : state) {
        for (game::DoughChip* dough : column) decorator->RemoveDoughChip(dough);
        groups += decorator->Groups().size();
        for (game::DoughChip* dough : column) decorator->AddDoughChip(dough);
    }
    benchmark::DoNotOptimize(groups);
    state.counters["groups while split"] = static_cast<double>(groups) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DoughGroupOf108SplitAndRejoined)->Unit(benchmark::kMicrosecond);

}  // namespace
