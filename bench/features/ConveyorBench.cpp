// One conveyor step on a loop of 20 slots (the ring round a 6-by-6 square, a chip in every
// slot and a tile with its belt piece on each, the rest of the field holes): the hand-over of every content, the 0.5 s of
// slides with their landings, and the belt pieces let go at the end.

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleConveyor.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/Conveyor.h"
#include "features/topology/PathView.h"

namespace {

void BM_ConveyorStepOnALoopOf20(benchmark::State& state) {
    const bool idle = state.range(0) == 0;
    bench::BoardScene scene;
    scene.StartSession();
    scene.MakeField();
    scene.rule->stepGravity = false;
    auto& manager = *scene.registry->SlotManager;
    // Clockwise round the square from (0, 0): up, right, down, left.
    std::vector<platform::Vector2Int> ring;
    for (int y = 0; y < 5; ++y) ring.push_back({0, y});
    for (int x = 0; x < 5; ++x) ring.push_back({x, 5});
    for (int y = 5; y > 0; --y) ring.push_back({5, y});
    for (int x = 5; x > 0; --x) ring.push_back({x, 0});
    // Four colours in turn along the ring never line up three, however far it turns.
    const game::ItemColor colors[] = {game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue,
                                      game::ItemColor::Yellow};
    std::string text = "{\"Ways\":[{\"Index\":0,\"Positions\":[";
    for (size_t i = 0; i < ring.size(); ++i) {
        game::Slot* slot = manager.GetSlot(ring[i]);
        auto* view = scene.pool->Emit<game::PathView>(
            scene.pool->GetPrefab<game::PathView>(game::samples::PathViewName), false, true);
        view->Setup(slot, {1, 1});
        auto* chip = scene.pool->Emit<game::SimpleChip>(
            scene.pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
        chip->set_Color(colors[i % 4]);
        chip->Setup(slot, {1, 1});
        text += (i ? ",{\"x\":" : "{\"x\":") + std::to_string(ring[i].x) + ",\"y\":" + std::to_string(ring[i].y) + "}";
    }
    text += "],\"MoveDistance\":1,\"MovesToSkip\":0}]}";
    // The rest of the field is holes: gravity has nothing to fill, so only the conveyor is timed.
    for (game::Slot* slot : manager.GetAll())
        if (std::find(ring.begin(), ring.end(), slot->Coord()) == ring.end()) slot->ChangeActive(false, false);
    manager.UpdateNeighbours();
    auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::ConveyorName));
    info->Item(game::ConveyorExtension::PlatformPathParameter, true)->Text = text;
    auto* conveyor = scene.pool->Emit<game::ConveyorExtension>(
        scene.pool->GetPrefab<game::ConveyorExtension>(game::samples::ConveyorName), false, true);
    conveyor->Initialize();
    conveyor->Setup(info);

    int64_t frames = 0;
    for (auto _ : state) {
        if (idle) {
            // The same 25 frames of the same board without a turn: the cost of the frames alone.
            scene.runtime->StepFrames(25);
            frames += 25;
            continue;
        }
        game::Project::OnBeforeWaitingNextMove().Invoke();
        for (int guard = 0; guard < 600 && conveyor->IsMoving(); ++guard, ++frames) scene.runtime->StepFrames(1);
    }
    benchmark::DoNotOptimize(frames);
    state.counters["loop slots"] = static_cast<double>(ring.size());
    state.counters["frames per step"] =
        state.iterations() ? static_cast<double>(frames) / static_cast<double>(state.iterations()) : 0.0;
}
// 1: one step; 0: as many frames with the conveyor idle.
BENCHMARK(BM_ConveyorStepOnALoopOf20)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
