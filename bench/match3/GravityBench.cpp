// One fixed-step gravity update while a 12-by-9 field, emptied of all its chips, refills from
// the generators along its top row; with the allocations per step. When the field is full and
// quiet its chips are taken away again (outside the timing) and every cell is queued.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleObstacles.h"
#include "match3/Falling.h"
#include "testkit/AllocationCounter.h"

namespace {

struct RefillField : bench::BoardScene {
    RefillField() : BoardScene(60) {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->colorsToGenerate =
            std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        for (game::ItemColor color : *design->colorsToGenerate)
            design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::SimpleChipName, color, 1.0f, 0, 0);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
                if (y == game::SlotManager::Height - 1)
                    settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                        std::string(game::samples::GeneratorName), game::SlotContent::Type::Modifier));
                design->slots.push_back(settings);
            }
        StartSession(design);
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) runtime->StepFrames(1);
        field.RunContents();
        Falling().Initialize();
    }
    int Chips() {
        int n = 0;
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (slot->IsActiveSlot && slot->Chip()) ++n;
        return n;
    }
    // Every chip taken out at once; the cells they leave are queued for refilling.
    void Empty() {
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (game::AChip* chip = slot->Chip()) chip->DestroyImmediately(game::HitReason::Unknown);
    }
};

void BM_GravityStepRefillingAnEmptiedField(benchmark::State& state) {
    RefillField field;
    field.Empty();
    int64_t steps = 0, allocations = 0, refills = 0;
    for (auto _ : state) {
        if (!field.Falling().IsFieldActive()) {
            state.PauseTiming();
            if (field.Chips() != game::SlotManager::Width * game::SlotManager::Height) {
                state.SkipWithError("the field did not refill");
                return;
            }
            field.Empty();
            ++refills;
            state.ResumeTiming();
        }
        testkit::AllocationCounter count;
        field.Falling().Update();
        allocations += count.Allocations();
        ++steps;
    }
    state.counters["steps/refill"] =
        refills > 0 ? static_cast<double>(steps) / static_cast<double>(refills) : static_cast<double>(steps);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_GravityStepRefillingAnEmptiedField)->Unit(benchmark::kMicrosecond);

}  // namespace
