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
#include "board/data/SlotSettings.h"
#include "content/board/SampleTeleport.h"
#include "features/topology/Teleport.h"
#include "testkit/GravitationData.h"
#include "features/topology/PassThrough.h"
#include "platform/scene/Handle.h"

namespace {

using game::Side;
using platform::Vector2Int;


struct LoopField : bench::BoardScene {
    LoopField() {
        StartSession();
        rule->set_IsLevelCreated(true);
        MakeField();
        game::SlotManager& slots = *registry->SlotManager;
        // Row 3 turns the first ten columns into facing pairs; the rest falls down with diagonals.
        gravitation_test::Directions directions;
        for (int x = 0; x < 10; ++x) directions.push_back({{x, 3}, x % 2 == 0 ? Side::Right : Side::Left});
        gravitation_test::Emit(*pool, gravitation_test::Data(directions));
        // Column 10 leads through the teleport to the top of column 11 and down to its exit.
        game::Slot* entrance = slots.GetSlot({10, 0});
        auto* teleport = pool->Emit<game::Teleport>(pool->GetPrefab<game::Teleport>(game::samples::TeleportName), false, true);
        teleport->Setup(entrance, {1, 1});
        game::SlotContent data(std::string(game::samples::TeleportName), game::SlotContent::Type::Modifier);
        data.Item(game::Teleport::ExitKey)->set_Coord({11, game::SlotManager::Height - 1});
        teleport->ApplyContentSettings(entrance, &data);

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
