// A full save pass and a full load of a realistic profile: coins and progress, 300 key values,
// 40 timers, counted deeds, a full board's merge save, the session record and the activities
// state with offers and events, plus the meta world's texts. The files go to the memory file
// system where there is one (the figures are the save code's, not the device's), and to the
// temporary folder on disk for comparison.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/BenchFolders.h"
#include "bench/SaveSet.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ResourceData.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/base/StaticState.h"
#include "platform/ecs/Systems.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "services/saves/AESTool.h"
#include "services/saves/SaveDataSystem.h"
#include "testkit/SampleActivities.h"
#include "testkit/SampleProfile.h"

namespace {

class BenchMetaSave final : public game::IMetaSaveData {
public:
    std::string GetCharacters() override { return characters; }
    std::string GetLogic() override { return logic; }
    std::string GetWorld() override { return world; }
    std::string characters = std::string(6000, 'c');
    std::string logic = std::string(3000, 'l');
    std::string world = std::string(12000, 'w');
};

struct Profile {
    explicit Profile(bool onDisk) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        folder = bench::DataFolder("bench_saves", onDisk);
        bench::EmptyFolder(folder);
        platform::PlayerPrefs::Use(folder.string());
        platform::ProtectedKeyStore::Use(folder.string());
        platform::FileRoots::SetPersistentDataPath(folder.string());
        game::AESTool::InstallSaveCipher();

        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        contexts->metaData()->ReplaceMetaSaveData(platform::MakeRef<BenchMetaSave>());
        testkit::FillSampleProfile(*contexts, 1);
        testkit::FillSampleActivities(*contexts, 1, 20);
        system = platform::MakeRef<game::SaveDataSystem>(*contexts);
        systems.Add(system);
        systems.Initialize();
    }
    ~Profile() {
        systems.TearDown();
        contexts = nullptr;
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::filesystem::remove_all(folder);
    }
    // One forced request of every part, written by the system's next run.
    void SaveAll() {
        contexts->playerData()->SaveForce(game::DataTypes::All, nullptr);
        systems.Execute();
    }

    std::optional<platform::Runtime> runtime;
    std::filesystem::path folder;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::SaveDataSystem> system;
    platform::ecs::Systems systems;
};

// The request, the gathering and the write pass of every part, as a forced save makes them.
void BM_FullSavePass(benchmark::State& state) {
    Profile profile(state.range(0) != 0);
    profile.SaveAll();
    for (auto _ : state) profile.SaveAll();
    state.counters["bytes"] = static_cast<double>(bench::SaveSetBytes());
    state.SetLabel(state.range(0) ? "disk" : "memory");
}
BENCHMARK(BM_FullSavePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading back every file of the save set into its record, the resource save decrypted.
void BM_FullLoad(benchmark::State& state) {
    Profile profile(false);
    profile.SaveAll();
    for (auto _ : state) {
        game::ResourceData data;
        if (!bench::ReadSaveSet(data)) {
            state.SkipWithError("the resource save did not load");
            return;
        }
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bench::SaveSetBytes());
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

}  // namespace
