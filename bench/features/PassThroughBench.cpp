// The way search of 20 pass-through chips over a full 12-by-9 field built against it: every
// column runs into a pair of slots falling into each other, diagonal sides everywhere, a
// teleport from the bottom row back to the top, and two exits in the corners.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SamplePassThrough.h"
#include "features/AntiGravitation.h"
#include "features/Topology.h"
#include "features/topology/PassThrough.h"
#include "platform/scene/Handle.h"

namespace {

using game::Side;
using platform::Vector2Int;

// The one place the benchmark turns slots' fall directions.
void SetFallDirection(game::AntiGravitation& gravity, Vector2Int at, Side side) {
    gravity.Directions[at] = side;
}

// The one place the benchmark links two slots by a teleport.
void LinkTeleport(game::Teleport& teleport, game::Slot* entrance, game::Slot* exit) {
    teleport.target = platform::Handle<game::Slot>(exit);
    entrance->AddTeleport(&teleport);
    exit->AddTeleport(&teleport);
}

struct LoopField : bench::BoardScene {
    LoopField() {
        StartSession();
        rule->set_IsLevelCreated(true);
        MakeField();
        game::SlotManager& slots = *registry->SlotManager;
        // Row 3 turns the first ten columns into facing pairs; the rest falls down with diagonals.
        for (int x = 0; x < 10; ++x)
            SetFallDirection(gravity, {x, 3}, x % 2 == 0 ? Side::Right : Side::Left);
        game::AntiGravitation::set_Current(&gravity);
        for (game::Slot* slot : slots.GetAll())
            slot->FallPath->SetFallDirection(game::AntiGravitation::GetDirection(slot->Coord()));
        // Column 10 leads through the teleport to the top of column 11 and down to its exit.
        LinkTeleport(teleport, slots.GetSlot({10, 0}), slots.GetSlot({11, game::SlotManager::Height - 1}));

        auto* exitTemplate = pool->GetPrefab<game::PassThroughExit>(game::samples::PassThroughExitName);
        for (Vector2Int at : {Vector2Int{0, 0}, Vector2Int{game::SlotManager::Width - 1, 0}})
            pool->Emit<game::PassThroughExit>(exitTemplate, false, true)->Setup(slots.GetSlot(at), {1, 1});
        auto* chipTemplate = pool->GetPrefab<game::PassThroughChip>(game::samples::PassThroughChipName);
        for (int i = 0; i < 20; ++i) {
            auto* chip = pool->Emit<game::PassThroughChip>(chipTemplate, false, true);
            chip->Setup(slots.GetSlot({i % 10 + 1, game::SlotManager::Height - 1 - i / 10}), {1, 1});
            chips.push_back(chip);
        }
    }
    ~LoopField() { game::AntiGravitation::set_Current(nullptr); }

    game::AntiGravitation gravity;
    game::Teleport teleport;
    std::vector<game::PassThroughChip*> chips;
};

void BM_PassThroughPathSearch20(benchmark::State& state) {
    LoopField field;
    int64_t searches = 0, found = 0;
    for (auto _ : state) {
        for (game::PassThroughChip* chip : field.chips) {
            chip->UpdatePath();
            if (!chip->PathToHolder.empty()) ++found;
        }
        ++searches;
    }
    state.counters["paths"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(searches));
}
BENCHMARK(BM_PassThroughPathSearch20)->Unit(benchmark::kMicrosecond);

}  // namespace
