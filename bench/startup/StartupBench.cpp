// Start-up to the location ready, headless against the loopback server: the start scene, the
// login and server time, the content catalogue, the location loaded under the start scene, the
// remote tables and offers, the hand-over and the location's set-up. A new player answers the
// user agreement; a returning player starts from the save files of an earlier run. The server
// runs for the whole benchmark, as it would on another machine; each start is a new runtime.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameStart.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "server/EmbeddedServer.h"

namespace {

std::filesystem::path Folder() {
    const std::filesystem::path root =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return root / ("bench_startup_" + std::to_string(::getpid()));
}

// One run of the game on `folder`, up to the location ready; the runtime goes with it.
struct Run {
    explicit Run(const std::filesystem::path& folder) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        platform::PlayerPrefs::Use(folder.string());
        platform::ProtectedKeyStore::Use(folder.string());
        platform::FileRoots::SetPersistentDataPath(folder.string());
        game::Contexts::sharedInstance();
    }
    ~Run() {
        platform::PlayerPrefs::Save();
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    std::optional<platform::Runtime> runtime;
};

void Start(benchmark::State& state, bool returning) {
    loopback::EmbeddedServer server;
    if (!server.Start()) {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    const std::filesystem::path folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (returning) {
        // An earlier run leaves a saved profile and the accepted agreement.
        Run earlier(folder);
        vexa::GameStartup startup;
        if (!vexa::StartToLocation(*earlier.runtime, server, startup)) state.SkipWithError("the first start failed");
        bool saved = false;
        game::Contexts::sharedInstance()->playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
        earlier.runtime->RunUntil([&] { return saved; }, 600);
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!returning) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        std::optional<Run> run(std::in_place, folder);
        state.ResumeTiming();
        vexa::GameStartup startup;
        if (!vexa::StartToLocation(*run->runtime, server, startup)) {
            state.SkipWithError("the start-up did not reach the location");
            break;
        }
        frames = startup.frames;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(folder);
}

void BM_StartNewPlayer(benchmark::State& state) { Start(state, false); }
void BM_StartReturningPlayer(benchmark::State& state) { Start(state, true); }

}  // namespace

BENCHMARK(BM_StartNewPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartReturningPlayer)->Unit(benchmark::kMillisecond);
