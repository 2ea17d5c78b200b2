#pragma once
// The game started as the executable starts it, headless against the loopback server, for the
// benchmarks of the start-up and of the whole game. Each run is a new runtime over a data folder;
// the server is the caller's and runs for the whole benchmark, as it would on another machine.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/GameStart.h"
#include "bench/BenchFolders.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "server/EmbeddedServer.h"
#include "testkit/AllocationCounter.h"

namespace bench {

// Bounds the wait for a forced save, in frames.
constexpr int SaveFrames = 600;

// One run of the game on `folder`; the runtime goes with it.
struct GameRun {
    explicit GameRun(const std::filesystem::path& folder) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        platform::PlayerPrefs::Use(folder.string());
        platform::ProtectedKeyStore::Use(folder.string());
        platform::FileRoots::SetPersistentDataPath(folder.string());
        game::Contexts::sharedInstance();
    }
    ~GameRun() {
        platform::PlayerPrefs::Save();
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Every part written at once, as the player leaving the game writes it; false when the save
    // system did not report it written.
    bool SaveAll() {
        bool saved = false;
        game::Contexts::sharedInstance()->playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
        return runtime->RunUntil([&saved] { return saved; }, SaveFrames);
    }

    std::optional<platform::Runtime> runtime;
};

// Each iteration starts the game on the benchmark's folder up to the location ready. A new
// player starts on an empty folder and answers the user agreement; a returning player starts
// from the save files of an earlier run.
inline void MeasureStart(benchmark::State& state, bool returning) {
    loopback::EmbeddedServer server;
    if (!server.Start()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    const std::filesystem::path folder = DataFolder("bench_start");
    EmptyFolder(folder);
    if (returning) {
        // An earlier run leaves a saved profile and the accepted agreement.
        GameRun earlier(folder);
        vexa::GameStartup startup;
        if (!vexa::StartToLocation(*earlier.runtime, server, startup) || !earlier.SaveAll())
            state.SkipWithError("the first start failed");
    }
    int frames = 0;
    int64_t allocations = 0, starts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!returning) EmptyFolder(folder);
        std::optional<GameRun> run(std::in_place, folder);
        state.ResumeTiming();
        testkit::AllocationCounter count;
        vexa::GameStartup startup;
        if (!vexa::StartToLocation(*run->runtime, server, startup)) {
            state.SkipWithError("the start-up did not reach the location");
            break;
        }
        allocations += count.Allocations();
        ++starts;
        frames = startup.frames;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // Made on the game's thread; the server's own are not counted.
    if (starts > 0) state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(starts);
    std::filesystem::remove_all(folder);
}

}  // namespace bench
