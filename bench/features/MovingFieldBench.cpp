// One moving-field turn on a full 12-by-9 field: six platforms step between row 3 and the holes
// of row 4, their tweens run to their end, the field is re-numbered and the neighbour maps and
// borders around every path are refreshed, and every slot draws itself with its moving-part view.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleMovingField.h"
#include "content/board/SampleMovingFieldSlot.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingPlatform.h"
#include "match3/Falling.h"
#include "platform/tween/TransformTweens.h"

namespace {

// Builds the field and its platforms once, then plays every timed turn on that same field, so each
// turn starts from where the last one left the platforms. Set-up that comes out wrong ends the
// benchmark with an error before the loop, so no figure is reported for a smaller scene.
void BM_MovingFieldTurnOnAFullField(benchmark::State& state) {
    bench::BoardScene scene(60);
    scene.StartSession();
    scene.rule->stepGravity = false;
    game::samples::UseMovingFieldSlot(*scene.pool);
    scene.MakeField(game::samples::MovingFieldSlotName);
    if (!scene.registry->SlotManager->GetSlot({0, 0})->MovingFieldPartView()) {
        state.SkipWithError("the slots have no moving-part view");
        return;
    }
    auto& manager = *scene.registry->SlotManager;
    // Row 4 has to be switched off before the chips are dealt: the next loop walks only active
    // slots, so the holes stay empty and the platforms have somewhere to go.
    for (int x = 0; x < game::SlotManager::Width; ++x) manager.GetSlot({x, 4})->ChangeActive(false, false);
    for (game::Slot* slot : manager.GetAllActive()) {
        auto* chip = scene.pool->Emit<game::SimpleChip>(
            scene.pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
        // Side neighbours differ by 1 and vertical neighbours by 2, modulo 4, so no two touching
        // cells start with the same colour. For example, (0,0) gets 0, (1,0) gets 1 and (0,1) gets
        // 2.
        chip->set_Color(static_cast<game::ItemColor>((slot->X() + 2 * slot->Y()) % 4));
        chip->Setup(slot, {1, 1});
    }
    std::string text = "{\"PlatformData\":[";
    // Every second column gets a platform: x = 0, 2, 4, 6, 8 and 10, the six that the size check
    // below expects.
    for (int x = 0; x < game::SlotManager::Width; x += 2) {
        const std::string head = "{\"x\":" + std::to_string(x) + ",\"y\":3}";
        // The comma goes before every entry except the one for x = 0, which keeps the array valid.
        // For x = 2 the path runs from (2,3) to (2,4) with a move distance of 1.
        text += std::string(x ? "," : "") + "{\"Head\":" + head + ",\"MoveDistance\":[1],\"Path\":[" + head +
                ",{\"x\":" + std::to_string(x) + ",\"y\":4}]}";
    }
    text += "]}";
    auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::MovingFieldName));
    info->Item(game::MovingFieldExtension::DataKey, true)->Text = text;
    auto* extension = scene.pool->Emit<game::MovingFieldExtension>(
        scene.pool->GetPrefab<game::MovingFieldExtension>(game::samples::MovingFieldName), false, true);
    extension->Initialize();
    extension->Setup(info);
    if (extension->Platforms.size() != 6) {
        state.SkipWithError("the platforms were not all made");
        return;
    }
    int64_t turns = 0;
    for (auto _ : state) {
        game::Project::OnBeforeWaitingNextMove().Invoke();
        // Completing the tweens by hand ends the move at once, without running any frames in the
        // timed loop.
        for (const auto& platform : extension->Platforms) platform::DOComplete(*platform->transform());
        if (extension->IsBusy()) {
            state.SkipWithError("the turn did not end with its tweens");
            return;
        }
        // No frame runs in this loop to work the queue off, so it is emptied by hand and one
        // turn's entries do not carry over into the next.
        scene.Falling().SlotsToFill.clear();
        ++turns;
    }
    benchmark::DoNotOptimize(turns);
    state.counters["platforms"] = static_cast<double>(extension->Platforms.size());
}
BENCHMARK(BM_MovingFieldTurnOnAFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
