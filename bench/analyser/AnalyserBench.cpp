// The orders analyser's hot path: spawner taps on the analyser's sample chains through the real
// spawner rule, where every drop nobody asked for becomes a virtual item; one order generation
// over the simulation's data provider; the driver's whole run of 20 levels by 10 iterations.
// The counters "ns/tap" and "allocs/tap" are the figures to watch: the aim is under 80 ns a tap
// (12,500,000 taps a second) and no allocation once warm.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/random/EngineRandom.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/AllocationCounter.h"
#include "tools/analyser/AnalyserConfiguration.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/ExperimentData.h"
#include "tools/analyser/OrdersAnalizer.h"
#include "tools/analyser/MergeFieldSimulation.h"
#include "tools/analyser/SimulationDataProvider.h"
#include "tools/analyser/SpawnerSimulator.h"
#include "services/config/ConfigurableRoot.h"

namespace {

using game::analyser::AnalyserScene;
using game::analyser::MergeFieldSimulation;
using game::analyser::SpawnerSimulator;

struct Analyser {
    // No spawners: no field of the bench's own, for the driver makes one.
    explicit Analyser(const std::vector<std::string>& spawners) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        scene = AnalyserScene::Build(std::string(MORV_SOURCE_ROOT) + "/content/analyser");
        game::ConsequentRandom::Init(1);
        if (!spawners.empty()) field.emplace(scene.registry, spawners);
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
    platform::LogCapture log;
    const std::vector<game::orders::OrderData> noOpenOrders;
    for (auto _ : state) {
        // As the driver does: the open orders, none here, before each generation.
        history.UpdateCurrentOrders(noOpenOrders);
        testkit::AllocationCounter count;
        benchmark::DoNotOptimize(manager.Generate(1, history, unmet, newChain));
        allocations += count.Allocations();
        ++orders;
    }
    state.counters["allocs/order"] = static_cast<double>(allocations) / static_cast<double>(orders);
    state.counters["errors/order"] =
        static_cast<double>(log.Count(platform::LogType::Error)) / static_cast<double>(orders);
    if (std::getenv("BENCH_ANALYSER_ERRORS"))
        for (const std::string& e : log.Texts(platform::LogType::Error)) std::fprintf(stderr, "%s\n", e.c_str());
}
BENCHMARK(BM_GenerateOneOrder)->Unit(benchmark::kMicrosecond);

// The driver's whole run over the sample chains stretched to 20 player levels: one experiment
// per level, 1, 10, 100 or 1,000 iterations (a run each, as the panel makes them), stepped frame
// by frame, so the cost per iteration shows as a curve. The aim is under 10 s for 10 iterations.
std::string TwentyLevels() {
    std::string s = R"({"_levels": {"keys": [)";
    for (int level = 1; level <= 20; ++level) s += (level > 1 ? "," : "") + std::to_string(level);
    s += R"(], "values": [)";
    // The sample's four levels, over and over.
    const int minLabor[] = {1, 2, 2, 3}, maxLabor[] = {3, 4, 6, 8}, maxOrders[] = {2, 3, 3, 4};
    for (int level = 1; level <= 20; ++level) {
        const int row = (level - 1) % 4;
        s += (level > 1 ? "," : "");
        s += R"({"Level": )" + std::to_string(level) + R"(, "Experience": )" + std::to_string(20 + 10 * row) +
             R"(, "Rewards": {"elements": []}, "MinOrderLabor": )" + std::to_string(minLabor[row]) +
             R"(, "MaxOrderLabor": )" + std::to_string(maxLabor[row]) + R"(, "OrderRewardCoeff": 10,)" +
             R"( "MaxOrdersCount": )" + std::to_string(maxOrders[row]) +
             R"(, "AvailableSpawners": "AcornSpawner,PebbleSpawner"})";
    }
    return s + "]}}";
}

// Coin and item quests in turn, 10 experience each: enough for the 20 levels of a run.
std::string EnoughQuests() {
    const char* items[] = {"PebbleElement1", "AcornElement2", "AcornElement3", "AcornElement4"};
    std::string keys, values;
    for (int k = 1; k <= 40; ++k) {
        const std::string n = std::to_string(k);
        keys += (k > 1 ? "," : "") + std::string("\"coins_") + n + "\",\"items_" + n + "\"";
        values += (k > 1 ? "," : "");
        values += R"({"ID": "coins_)" + n + R"(", "Condition": {"resources": [{"type": 1, "value": )" +
                  std::to_string(30 + 10 * (k % 5)) +
                  R"(, "id": ""}]}, "Rewards": {"elements": [{"type": 19, "value": 10, "id": ""}]}},)";
        values += R"({"ID": "items_)" + n + R"(", "Condition": {"resources": [{"type": 18, "value": )" +
                  std::to_string(1 + k % 2) + R"(, "id": ")" + items[k % 4] +
                  R"("}]}, "Rewards": {"elements": [{"type": 19, "value": 10, "id": ""}]}})";
    }
    return R"({"_questsData": {"keys": [)" + keys + R"(], "values": [)" + values + "]}}";
}

void BM_RunTwentyLevels(benchmark::State& state) {
    const auto iterations = static_cast<int>(state.range(0));
    const std::string folder = std::string(MORV_SOURCE_ROOT) + "/content/analyser/";
    game::analyser::AnalyserConfigurationTexts texts;
    texts.quests = EnoughQuests();
    texts.playerLevels = TwentyLevels();
    texts.orderGeneration = platform::File::ReadAllText(folder + "OrderGeneration.json");
    int64_t frames = 0, experiments = 0, orders = 0, taps = 0, errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Analyser analyser({});
        platform::EngineRandom::InitState(1);
        if (!game::analyser::ReadAnalyserConfiguration(texts, *analyser.scene.root)) {
            state.SkipWithError("the stretched configuration is refused");
            return;
        }
        platform::LogCapture log;
        state.ResumeTiming();
        const int32_t first = analyser.runtime->FrameCount();
        for (int iteration = 0; iteration < iterations; ++iteration) {
            std::vector<game::analyser::ExperimentData> data;
            for (int level = 1; level <= 20; ++level) {
                game::analyser::ExperimentData e;
                e.Level = level;
                e.StartSpawners = {"AcornSpawner1", "PebbleSpawner1"};
                data.push_back(std::move(e));
            }
            std::optional<std::vector<game::analyser::ExperimentData>> results;
            if (!analyser.scene.driver->StartAnalysis(std::move(data), [&](auto& r) { results = r; })) {
                state.SkipWithError("the run is refused");
                return;
            }
            if (!analyser.runtime->RunUntil([&] { return results.has_value(); }, 10000000)) {
                state.SkipWithError("the run did not end");
                return;
            }
            experiments += static_cast<int64_t>(results->size());
            for (const auto& e : *results) {
                orders += static_cast<int64_t>(e.CompletedOrders.size());
                taps += e.EnergySpendedForMetaOrders + e.EnergySpendedForMergeOrders;
            }
        }
        frames += analyser.runtime->FrameCount() - first;
        errors += log.Count(platform::LogType::Error);
        if (std::getenv("BENCH_ANALYSER_ERRORS"))
            for (const std::string& e : log.Texts(platform::LogType::Error)) std::fprintf(stderr, "%s\n", e.c_str());
    }
    const auto perRun = [&](int64_t n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
    state.counters["frames/run"] = perRun(frames);
    state.counters["experiments/run"] = perRun(experiments);
    state.counters["orders/run"] = perRun(orders);
    state.counters["taps/run"] = perRun(taps);
    // The planner's missing table is reported once a run.
    state.counters["errors/run"] = perRun(errors);
    state.counters["time/iteration"] = benchmark::Counter(static_cast<double>(state.iterations()) * iterations,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A thousand iterations take over a minute under the sanitizers, whose smoke run only needs the shape.
#ifdef NDEBUG
BENCHMARK(BM_RunTwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
#else
BENCHMARK(BM_RunTwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(10);
#endif

}  // namespace
