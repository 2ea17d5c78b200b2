// The whole game's two budgets, headless against the loopback server. The start: a new player's
// start-up on an empty data folder up to the location ready (the start scene, the login and
// server time, the content catalogue, the location loaded under the start scene, the remote
// tables and offers, the user agreement, the hand-over and the location's set-up). The save: a
// started player's progress written whole, as leaving the game writes it (the request, the save
// system's pass on the location's next frame, the upload handed to the synchroniser), then every
// file of it read back as the next start reads it. The frame: one runtime frame of the location
// with all its systems, once the start-up has handed over to it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "app/GameStart.h"
#include "bench/BenchFolders.h"
#include "bench/GameRun.h"
#include "bench/SaveSet.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceData.h"
#include "platform/loop/Time.h"
#include "server/EmbeddedServer.h"
#include "testkit/AllocationCounter.h"

namespace {

void BM_StartToLocationReady(benchmark::State& state) { bench::MeasureStart(state, false); }

// Runs `body` on a new player's game started to the location on `folderName`, which goes after.
template <class Body>
void AtLocation(benchmark::State& state, const char* folderName, Body body) {
    loopback::EmbeddedServer server;
    if (!server.Start()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    const std::filesystem::path folder = bench::DataFolder(folderName);
    bench::EmptyFolder(folder);
    {
        bench::GameRun run(folder);
        vexa::GameStartup startup;
        if (!vexa::StartToLocation(*run.runtime, server, startup)) {
            state.SkipWithError("the start-up did not reach the location");
            return;
        }
        body(run);
    }
    std::filesystem::remove_all(folder);
}

void BM_FullSaveWriteAndRead(benchmark::State& state) {
    AtLocation(state, "bench_game", [&state](bench::GameRun& run) {
        game::PlayerDataContext& data = *game::Contexts::sharedInstance()->playerData();
        // The first pass writes files that were not there yet; the measured ones overwrite them.
        if (!run.SaveAll()) {
            state.SkipWithError("the progress was not saved");
            return;
        }
        int64_t allocations = 0, frames = 0, passes = 0;
        for (auto _ : state) {
            testkit::AllocationCounter count;
            const int firstFrame = platform::Time::frameCount();
            if (!run.SaveAll()) {
                state.SkipWithError("the progress was not saved");
                break;
            }
            game::ResourceData read;
            if (!bench::ReadSaveSet(read)) {
                state.SkipWithError("the resource save did not load");
                break;
            }
            // A pass that wrote stale or no data would read back other coins.
            if (read.Coins != data.coins()->value) {
                state.SkipWithError("the resource save read back other coins than the player has");
                break;
            }
            allocations += count.Allocations();
            frames += platform::Time::frameCount() - firstFrame;
            ++passes;
        }
        if (passes > 0) {
            state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(passes);
            state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(passes);
        }
        state.counters["bytes"] = static_cast<double>(bench::SaveSetBytes());
    });
}

// The location left running after its start, frame by frame, as the player idling on it sees it.
void BM_LocationFrame(benchmark::State& state) {
    AtLocation(state, "bench_frame", [&state](bench::GameRun& run) {
        // The first frames after the hand-over still settle what the start left queued.
        run.runtime->StepFrames(100);
        int64_t allocations = 0, frames = 0;
        for (auto _ : state) {
            testkit::AllocationCounter count;
            run.runtime->Step();
            allocations += count.Allocations();
            ++frames;
        }
        if (frames > 0) state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    });
}

}  // namespace

BENCHMARK(BM_StartToLocationReady)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSaveWriteAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocationFrame)->Unit(benchmark::kMicrosecond);
