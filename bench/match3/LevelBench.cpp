// A whole match-3 level autoplayed to its end: the sample design on a runtime at the game's 60
// frames a second with one fixed step a frame, the seeded random player making every move.
// Reported per level, in turns (moves played) and frames per second of wall time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AutoPlayer.h"
#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "match3/rules/Match3LevelStarter.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"

#ifndef BENCH_CONTENT_DIR
// Used only when the build does not define the folder; being relative, it is looked up from the
// working directory.
#define BENCH_CONTENT_DIR "content"
#endif

namespace {

// Seeds both the board's random source and the player, and is applied anew for every level, so
// that iterations repeat the same game.
constexpr int32_t Seed = 16;
// Ten minutes of game time at 60 frames a second (36000 / 60 = 600 seconds), which keeps a level
// that never ends from hanging the run.
constexpr int32_t FrameLimit = 36000;

// Each iteration builds a fresh runtime and board with the timer paused, then times only the
// session's start and its frames up to the win or the loss.
void BM_AutoplayedSampleLevel(benchmark::State& state) {
    int64_t turns = 0, frames = 0, levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Clears static state left by the previous level; it has to come before the new runtime,
        // the seeding and the event handlers below.
        platform::StaticRegistry::ResetAll();
        std::optional<platform::Runtime> runtime;
        platform::RuntimeConfig config;
        config.frameDelta = 1.0 / 60.0;
        config.fixedDelta = 1.0 / 60.0;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        platform::PlayerPrefs::Use((std::filesystem::temp_directory_path() / "bench_match3_level").string());
        vexa::BoardDemo board = vexa::BoardDemo::Build();
        auto design = vexa::BoardDemo::LoadDesign(std::string(BENCH_CONTENT_DIR) + "/levels/Match3Sample.json");
        if (!design) {
            state.SkipWithError("no sample design");
            return;
        }
        game::ConsequentRandom::Init(Seed);
        bool ended = false;
        // Kept in a variable so that the same delegate can be removed later. It refers to a local
        // flag of this iteration, so it must not stay subscribed after the iteration ends.
        platform::Delegate<void(game::LevelRule*)> end = [&ended](game::LevelRule*) { ended = true; };
        game::Project::OnLevelWin() += end;
        game::Project::OnLevelFailed() += end;
        runtime->StepFrames(1);
        state.ResumeTiming();

        game::Match3LevelStarter starter(board.registry->SessionAssistant);
        auto session = starter.Start(design);
        vexa::AutoPlayer player(board, static_cast<uint32_t>(Seed));
        int32_t frame = 0;
        // The player acts before the frame is stepped, and only an update that returns true counts
        // as a turn. The loop stops on a win, a loss or the frame limit.
        for (; frame < FrameLimit && !ended; ++frame) {
            if (player.Update()) ++turns;
            runtime->Step();
        }
        frames += frame;
        ++levels;

        state.PauseTiming();
        game::Project::OnLevelWin() -= end;
        game::Project::OnLevelFailed() -= end;
        // A level cut off by the limit would distort the averages, so the whole benchmark is given
        // up instead.
        if (!ended) {
            state.SkipWithError("the level did not end within the frame limit");
            return;
        }
        // The session is stopped while its runtime still exists, and both are taken down before
        // the timer resumes. The timer must be running again when the next iteration pauses it.
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Two levels of 30 moves each give 60 / 2 = 30.
    state.counters["turns/level"] = static_cast<double>(turns) / static_cast<double>(levels);
}
BENCHMARK(BM_AutoplayedSampleLevel)->Unit(benchmark::kMillisecond);

}  // namespace
