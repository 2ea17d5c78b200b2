// The board with a full field: building all 108 slots and their chips from a design (the
// preparation's frames included), and one frame of a playing session.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleBoardTemplates.h"
#include "match3/LevelRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"

namespace {

platform::Ref<game::LevelDesign> FullDesign() {
    auto design = platform::MakeRef<game::LevelDesign>();
    design->RulePrefabName = std::string(vexa::PlainRuleName);
    for (int x = 0; x < game::FieldAssistant::MaxWidth; ++x)
        for (int y = 0; y < game::FieldAssistant::MaxHeight; ++y) {
            auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
            settings->Content.push_back(platform::MakeRef<game::SlotContent>(std::string(game::samples::ChipName),
                                                                             game::SlotContent::Type::Chip));
            design->slots.push_back(settings);
        }
    return design;
}

struct Scene {
    Scene() {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        platform::PlayerPrefs::Use((std::filesystem::temp_directory_path() / "bench_board").string());
        board = vexa::BoardDemo::Build();
    }
    ~Scene() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo board;
};

void BM_BuildFullField(benchmark::State& state) {
    Scene scene;
    auto design = FullDesign();
    game::FieldAssistant& field = scene.board.Field();
    int frames = 0;
    for (auto _ : state) {
        field.IsReady = false;
        field.StartCoroutine(field.Prepare(design));
        while (!field.IsReady) {
            scene.runtime->StepFrames(1);
            ++frames;
        }
        state.PauseTiming();
        field.ResetField();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildFullField)->Unit(benchmark::kMillisecond);

void BM_SessionFrameFullField(benchmark::State& state) {
    Scene scene;
    auto session = scene.board.Keeper().CreateSession(false, 0, FullDesign());
    session->Rule->Run();
    for (int i = 0; i < 1000 && !scene.board.Keeper().IsLevelStarted(); ++i) scene.runtime->StepFrames(1);
    if (!scene.board.Keeper().IsLevelStarted()) {
        state.SkipWithError("level did not start");
        return;
    }
    for (auto _ : state) scene.runtime->StepFrames(1);
}
BENCHMARK(BM_SessionFrameFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
