// A box's landing-slot choice on a full 12-by-9 field of plain chips,
// for a block that can hold a chip (a lock: every chip slot is sorted by kind) and one that
// cannot (a wooden box: no empty slot, so the same sort); the chosen slots are forgotten each
// turn, as the rule's wait for the next move does.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoxBlock.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/BoxBlock.h"
#include "board/contents/SimpleChip.h"

namespace {

void GetTargetOnAFullField(benchmark::State& state, std::string_view itemName) {
    bench::BoardScene scene(60);
    scene.StartSession();
    scene.MakeField();
    game::ConsequentRandom::Init(5);
    auto& pool = *scene.pool;
    for (game::Slot* slot : scene.registry->SlotManager->GetAll()) {
        auto* chip = pool.Emit<game::SimpleChip>(pool.GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false,
                                                 true);
        chip->set_Color(static_cast<game::ItemColor>((slot->X() + slot->Y()) % 4));
        chip->Setup(slot, {1, 1});
        chip->TryMatch();
    }
    auto* extension = pool.Emit<game::BoxBlockExtension>(
        pool.GetPrefab<game::BoxBlockExtension>(game::samples::BoxBlockExtensionName), false, true);
    extension->Initialize();
    extension->Setup(platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::BoxBlockExtensionName)));
    auto* item = pool.GetPrefab<game::ASlotContent>(itemName);
    const std::vector<game::Slot*> area = scene.registry->SlotManager->GetAllActive();
    if (!item || area.size() != 108) {
        state.SkipWithError("no item template or no full field");
        return;
    }
    int64_t found = 0;
    for (auto _ : state) {
        found += extension->GetTargetFor(item, area) != nullptr;
        game::Project::OnStartWaitingNextMove().Invoke();
    }
    benchmark::DoNotOptimize(found);
    state.counters["slots"] = static_cast<double>(area.size());
}

void BM_BoxTargetForALockOnAFullField(benchmark::State& state) {
    GetTargetOnAFullField(state, game::samples::LockName);
}
void BM_BoxTargetForAWoodenBoxOnAFullField(benchmark::State& state) {
    GetTargetOnAFullField(state, game::samples::WoodenBoxName);
}
BENCHMARK(BM_BoxTargetForALockOnAFullField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxTargetForAWoodenBoxOnAFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
