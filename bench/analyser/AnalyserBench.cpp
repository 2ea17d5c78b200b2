// The orders analyser's hot path: spawner taps on the analyser's sample chains through the real
// spawner rule, where every drop nobody asked for becomes a virtual item; one order generation
// over the simulation's data provider. The counters "ns/tap" and "allocs/tap" are the figures to
// watch: the aim is 100 ns a tap (10,000,000 taps a second) and no allocation once warm.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "board/engine/ConsequentRandom.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/AllocationCounter.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SimulationDataProvider.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "ui/config/ConfigurableRoot.h"

namespace {

using game::analyser::AnalyserScene;
using game::analyser::MergeFieldSimulation;
using game::analyser::SpawnerSimulator;

struct Analyser {
    explicit Analyser(const std::vector<std::string>& spawners) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        scene = AnalyserScene::Build(std::string(MORV_SOURCE_ROOT) + "/content/analyser");
        game::ConsequentRandom::Init(1);
        field.emplace(scene.registry, spawners);
    }
    ~Analyser() {
        field.reset();
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    std::optional<platform::Runtime> runtime;
    AnalyserScene scene;
    std::optional<MergeFieldSimulation> field;
};

// One tap as the field's tapping loop makes it for a drop that was not asked for: the real rule
// draws the drop, the tap is counted, and the drop raises its virtual count.
void TapForUnwantedDrops(benchmark::State& state, const std::string& spawnerId) {
    Analyser analyser({spawnerId});
    if (analyser.field->Simulators().empty()) {
        state.SkipWithError(("no simulator for " + spawnerId).c_str());
        return;
    }
    SpawnerSimulator& simulator = *analyser.field->Simulators().front();
    game::AMergeContent* prefab = nullptr;
    int32_t grade = 0;
    bool withSpeedUp = false;
    // Warm: every id this spawner drops has its virtual count entered.
    for (int i = 0; i < 1000; ++i) analyser.field->AddVirtualItem(simulator.SimulateTapSpawn(prefab, grade, withSpeedUp));
    int64_t taps = 0, allocations = 0, empty = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        for (int i = 0; i < 1000; ++i) {
            const std::string id = simulator.SimulateTapSpawn(prefab, grade, withSpeedUp);
            if (id.empty()) ++empty;
            analyser.field->AddVirtualItem(id);
        }
        allocations += count.Allocations();
        taps += 1000;
    }
    if (empty) state.SkipWithError("a tap dropped nothing");
    state.SetItemsProcessed(taps);
    state.counters["ns/tap"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
    state.counters["allocs/tap"] = static_cast<double>(allocations) / static_cast<double>(taps);
}

void BM_TapPermanentAcornSpawner(benchmark::State& state) { TapForUnwantedDrops(state, "AcornSpawner1"); }
BENCHMARK(BM_TapPermanentAcornSpawner);

void BM_TapTwoDropAcornSpawner(benchmark::State& state) { TapForUnwantedDrops(state, "AcornSpawner2"); }
BENCHMARK(BM_TapTwoDropAcornSpawner);

// The field's own tapping loop for a wanted id: grade-2 acorns from the second-grade spawner,
// which drops first ones as often; the item made is consumed at once so the stock stays empty.
void BM_CreateNewItemWithUnwantedDrops(benchmark::State& state) {
    Analyser analyser({"AcornSpawner2"});
    SpawnerSimulator& simulator = *analyser.field->Simulators().front();
    const std::string wanted = "AcornElement2";
    std::string made;
    for (int i = 0; i < 100; ++i) analyser.field->ConsumeItem(simulator.CreateNewItem(wanted, made));
    simulator.GetSpendedEnergyAndResetCounter();
    int64_t items = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        analyser.field->ConsumeItem(simulator.CreateNewItem(wanted, made));
        allocations += count.Allocations();
        ++items;
    }
    const int64_t taps = simulator.GetSpendedEnergyAndResetCounter();
    state.counters["taps/item"] = static_cast<double>(taps) / static_cast<double>(items);
    state.counters["ns/tap"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate |
                                                                                benchmark::Counter::kInvert);
    state.counters["allocs/item"] = static_cast<double>(allocations) / static_cast<double>(items);
}
BENCHMARK(BM_CreateNewItemWithUnwantedDrops);

// One order of the sample generation table for the analyser's sample spawners, as the driver
// asks for it: the generator reads the simulated field through the simulation's data provider.
void BM_GenerateOneOrder(benchmark::State& state) {
    Analyser analyser({"AcornSpawner1", "PebbleSpawner1"});
    game::Contexts* contexts = game::Contexts::sharedInstance().get();
    contexts->assets()->ReplaceConfigurableRoot(analyser.scene.root);
    contexts->playerData()->ReplaceLevel(1);
    game::analyser::MergeFieldSpawners spawners(*analyser.field);
    game::analyser::SimulationDataProvider provider(&spawners, analyser.scene.pool);
    game::orders::OrdersGeneratorManager manager(contexts);
    game::orders::GenerationHistory history{0.35f};
    manager.SetItemsGenerator(provider.CreateGenerator(0.f, history));
    int32_t unmet = 0;
    bool newChain = false;
    if (manager.Generate(1, history, unmet, newChain).empty()) {
        state.SkipWithError("the sample tables generate no order");
        return;
    }
    int64_t orders = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        benchmark::DoNotOptimize(manager.Generate(1, history, unmet, newChain));
        allocations += count.Allocations();
        ++orders;
    }
    state.counters["allocs/order"] = static_cast<double>(allocations) / static_cast<double>(orders);
}
BENCHMARK(BM_GenerateOneOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
