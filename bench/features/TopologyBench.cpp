// Recomputing the falling sides of every slot of a full 12-by-9 field that has walls of one and
// two layers and a mix of fall directions, as a wall break or an editor change does; every slot
// asks the gravity extension, which reads the level data on each call, and the walls around it.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleGravitation.h"
#include "content/board/SampleWalls.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"

namespace {

using game::Side;
using platform::MakeRef;
using platform::Vector2Int;

// Columns fall down, up, down, ...; the bottom row falls right and the top row left, so the field
// has all four directions. Every third coordinate carries a wall segment.
platform::Ref<game::LevelDesign> Design() {
    auto design = MakeRef<game::LevelDesign>();
    design->RulePrefabName = "Match3SwapRule";
    auto gravity = MakeRef<game::LevelExtensionInfo>(std::string(game::samples::AntiGravitationName));
    auto walls = MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
    const int width = game::SlotManager::Width, height = game::SlotManager::Height;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            design->slots.push_back(MakeRef<game::SlotSettings>(Vector2Int{x, y}));
            const Side side = y == 0 ? Side::Right : y == height - 1 ? Side::Left : x % 2 ? Side::Top : Side::Bottom;
            auto set = gravity->Item(Vector2Int{x, y}, true);
            for (auto [straight, key] : {std::pair{Side::Right, "Right"}, std::pair{Side::Top, "Top"},
                                         std::pair{Side::Left, "Left"}, std::pair{Side::Bottom, "Bottom"}})
                set->Item(key)->set_Bool(straight == side);
            if ((x + y) % 3 == 0) walls->Item(Vector2Int{x, y}, true)->Item((x + y) % 2 ? "v" : "h")->set_Int(1 + x % 2);
        }
    design->extensions = std::vector{gravity, walls};
    return design;
}

void BM_FallingSidesOfAFullFieldWithWallsAndDirections(benchmark::State& state) {
    bench::BoardScene scene(60);
    auto design = Design();
    scene.StartSession(design);
    auto& field = *scene.registry->FieldAssistant;
    field.StartCoroutine(field.Prepare(design));
    for (int frames = 0; !field.IsReady && frames < 600; ++frames) scene.runtime->StepFrames(1);
    if (!game::AntiGravitation::Current() || !game::Walls::Current()) {
        state.SkipWithError("the field has no gravity or walls extension");
        return;
    }
    const std::vector<game::Slot*> slots = scene.registry->SlotManager->GetAll();
    int64_t sides = 0;
    for (auto _ : state) {
        for (game::Slot* slot : slots) slot->FallPath->UpdateFallingSides();
        sides += static_cast<int64_t>(slots.front()->FallPath->GetFallingSides().size());
    }
    benchmark::DoNotOptimize(sides);
    state.counters["slots"] = static_cast<double>(slots.size());
    state.counters["per slot"] = benchmark::Counter(static_cast<double>(slots.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FallingSidesOfAFullFieldWithWallsAndDirections)->Unit(benchmark::kMicrosecond);

}  // namespace
