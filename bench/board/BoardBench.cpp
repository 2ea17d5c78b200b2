// The board with a full field: building all 108 slots and their chips from a design (the
// preparation's frames included), one frame of a playing session, and one generator draw.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/GenerationLimiter.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotGenerator.h"
#include "content/board/SampleBoardTemplates.h"
#include "board/session/LevelRule.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"

namespace {

// Times three board workloads with Google Benchmark: preparing the field from a design, stepping
// one frame of a started session, and drawing a generator's next item. Each benchmark makes its
// own Scene, which sets up the process-wide state, the frame runtime and the board, and takes them
// down again at the end. The first two feed the board a design with one chip in every slot, while
// the draw fills in only colours and probabilities. Board work advances only as the runtime steps
// frames, so the benchmarks step it by hand until a ready or started flag turns true.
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
    // The order matters: statics are cleared before the runtime exists, and the board is built
    // last, with the runtime running and preferences pointed at a temporary folder. The optional
    // lets the runtime start after the reset rather than during member initialisation.
    Scene() {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        platform::PlayerPrefs::Use((std::filesystem::temp_directory_path() / "bench_board").string());
        board = vexa::BoardDemo::Build();
    }
    ~Scene() {
        // Members are destroyed after this body, so the runtime ends and the statics are reset
        // while the board member still exists.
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
        // Cleared before the coroutine starts, since a true left from an earlier round would end
        // the wait below without stepping a frame.
        field.IsReady = false;
        field.StartCoroutine(field.Prepare(design));
        while (!field.IsReady) {
            scene.runtime->StepFrames(1);
            ++frames;
        }
        // Emptying the field is kept off the clock, so only the preparation is timed.
        state.PauseTiming();
        field.ResetField();
        state.ResumeTiming();
    }
    // kAvgIterations divides the total by the rounds: 30 frames over 10 rounds show as 3.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildFullField)->Unit(benchmark::kMillisecond);

void BM_SessionFrameFullField(benchmark::State& state) {
    Scene scene;
    auto session = scene.board.Keeper().CreateSession(false, 0, FullDesign());
    session->Rule->Run();
    // The flag is tested before each step, so at most 1000 frames run, and a level that starts on
    // the last of them still passes the check below.
    for (int i = 0; i < 1000 && !scene.board.Keeper().IsLevelStarted(); ++i) scene.runtime->StepFrames(1);
    if (!scene.board.Keeper().IsLevelStarted()) {
        state.SkipWithError("level did not start");
        return;
    }
    for (auto _ : state) scene.runtime->StepFrames(1);
}
BENCHMARK(BM_SessionFrameFullField)->Unit(benchmark::kMicrosecond);

// A generator's next item from the field's table of five colours, checked against two
// limiters that neither force nor prevent it.
void BM_GeneratorNextData(benchmark::State& state) {
    Scene scene;
    auto design = platform::MakeRef<game::LevelDesign>();
    design->colorsToGenerate = std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green,
                                                            game::ItemColor::Blue, game::ItemColor::Yellow,
                                                            game::ItemColor::Purple};
    design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
    // Five equal shares of 0.2 add up to 1.
    for (game::ItemColor color : *design->colorsToGenerate)
        design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::ChipName, color, 0.2f, 0, 0);
    game::FieldAssistant& field = scene.board.Field();
    field.MainProbabilityRuntime =
        platform::MakeRef<game::ProbabilityRuntime>(design->LevelProbabilityInfo, design.get());
    auto* chip = scene.board.pool->GetPrefab<game::AChip>(game::samples::ChipName);
    // Both limiters' colours are outside the five in the table; the prevent flag goes on the
    // Orange one only.
    field.Limiters.push_back(platform::MakeRef<game::GenerationLimiter>(chip, game::ItemColor::DarkBlue, 0, 0));
    field.Limiters.push_back(platform::MakeRef<game::GenerationLimiter>(chip, game::ItemColor::Orange, 0, 1));
    field.Limiters.back()->NeedPreventSpawn = true;
    auto generator = platform::GameObject::Create("SlotGenerator")->AddComponent<game::SlotGenerator>();
    // A fixed seed set just before the loop makes every run begin from the same random state,
    // whatever the setup drew.
    game::ConsequentRandom::Init(1);
    for (auto _ : state) benchmark::DoNotOptimize(generator->NextData());
}
BENCHMARK(BM_GeneratorNextData)->Unit(benchmark::kNanosecond);

}  // namespace
