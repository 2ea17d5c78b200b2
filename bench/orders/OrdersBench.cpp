// Generated merge orders per second over a table like the live game's: five spawner chains of
// 8 to 12 grades (one item chain each, every grade orderable, a labour per spawner grade), a
// player level with its available spawners and coin rate, and a planned chain of labours.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "board/contents/ContentPool.h"
#include "board/engine/ConsequentRandom.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "merge/orders/OrderItemsGenerator.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace {

// Loops over chains and the check in the benchmark rely on this count. With the sizes below it
// gives 8 + 9 + 10 + 11 + 12 = 50 orderable items.
constexpr int Chains = 5;
int Grades(int chain) { return 8 + chain % 5; }  // 8 to 12
std::string ElementName(int chain) { return "BenchChain" + std::to_string(chain) + "Element"; }
std::string SpawnerName(int chain) { return "BenchChain" + std::to_string(chain) + "Spawner"; }

// The two pointers are required by the builder's signature; nothing more is set on them here, so
// an element keeps the builder's own configuration.
platform::Handle<platform::GameObject> BuildElement(int chain) {
    game::SimpleElement* content = nullptr;
    game::MergeContentConfiguration* config = nullptr;
    return game::samples::BuildMergeContent(ElementName(chain), Grades(chain), content, config);
}

// Unlike an element, a spawner needs its drop table filled in after the build, through the
// configuration pointer that the builder sets.
platform::Handle<platform::GameObject> BuildSpawner(int chain) {
    game::SimpleSpawner* spawner = nullptr;
    game::SpawnerConfiguration* config = nullptr;
    auto root = game::samples::BuildMergeContent(SpawnerName(chain), Grades(chain), spawner, config,
                                                 game::ASpawner::HintTrigger);
    // One entry per spawner grade, so the table's length must follow Grades(chain): chain 2 gets
    // 10 entries.
    std::vector<game::SpawnData> grades(static_cast<size_t>(Grades(chain)));
    for (game::SpawnData& grade : grades) {
        game::ElementProbabilityData drop;
        drop.Name = ElementName(chain);
        drop.Count = 0;
        drop.Probability = 1;
        // A single drop with probability 1 ties each spawner grade to its own chain's element, so
        // chains never mix.
        grade.Probability = std::vector<game::ElementProbabilityData>{drop};
        grade.MaxDropsCount = 10;
    }
    config->_data = std::move(grades);
    return root;
}

// Supplies the generator with a fixed set of spawners in place of a live board. Table fills both
// fields before the first generator is created.
class Provider : public game::IOrdersDataProvider {
public:
    platform::Dictionary<std::string, game::SpawnerInfo> GetPermanentSpawners() override { return permanent; }
    // The field and storage report the same spawners as the permanent list, so both queries agree
    // throughout a run.
    platform::Dictionary<std::string, game::SpawnerInfo> GetSpawnersFromFieldAndStorage() override {
        return permanent;
    }
    game::CollectionsManager* GetCollectionsManager() override { return collections.get(); }
    // Both arguments are ignored, so the coefficient and history passed by a caller have no effect
    // here. The generator is handed this provider by pointer, so keep the provider alive as long
    // as the generator.
    std::unique_ptr<game::orders::OrderItemsGenerator> CreateGenerator(float,
                                                                       const game::orders::GenerationHistory&) override {
        return game::orders::OrderItemsGenerator::Create(this);
    }

    platform::Dictionary<std::string, game::SpawnerInfo> permanent;
    std::unique_ptr<game::CollectionsManager> collections;
};

// Holds the whole world for one benchmark run. The constructor's steps depend on each other:
// templates come before the pool refresh, the pool before the merge rule, the rule before the
// collections, and the configs and level before the manager.
struct Table {
    Table() {
        // Clears static state left by an earlier benchmark in the same process, before the new
        // runtime starts.
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        demo = vexa::BoardDemo::Build();
        std::vector<std::string> names;
        for (int chain = 0; chain < Chains; ++chain) {
            // The lambda captures the chain by value because the loop variable is gone by the time
            // a template may be built.
            platform::Content::RegisterTemplate(ElementName(chain), [chain] { return BuildElement(chain); });
            platform::Content::RegisterTemplate(SpawnerName(chain), [chain] { return BuildSpawner(chain); });
            names.push_back(ElementName(chain));
            names.push_back(SpawnerName(chain));
        }
        // The views point into the strings of names, so they are made only after the list is
        // complete; a later push_back could move the strings and leave the views dangling.
        game::samples::AddToPool(*demo.pool, std::vector<std::string_view>(names.begin(), names.end()));
        demo.pool->RefreshContents();
        auto* rule = demo.pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName);
        rule->SetContentPool(demo.pool);
        // The collections are built from the rule, which is why the rule gets its pool first.
        provider.collections = std::make_unique<game::CollectionsManager>(rule);

        auto config = platform::MakeRef<game::MergeOrderGenerationData>();
        config->Entries.emplace_back();
        // The two lists run in parallel, three entries each: 0.3 goes with 1, 0.5 with 2 and 0.7
        // with 1. Change their lengths together.
        config->Entries[0].OrderLaborParcellingForItemsProbabilities = {1, 2, 1};
        config->Entries[0].OrderLaborParcellingForItemsParts = {0.3f, 0.5f, 0.7f};
        std::string available;
        for (int chain = 0; chain < Chains; ++chain) {
            for (int grade = 1; grade <= Grades(chain); ++grade) {
                // Labors gets one value per spawner grade, lowest first. For item grade 3 and
                // spawner grade 2 it is 4 * (1 - 0.1) = 3.6. The factor falls to 0.4 at grade 12
                // and would reach zero at grade 20, so longer chains need a smaller step.
                game::MergeOrderItemData item;
                item.ID = game::CollectionsManager::MakeId(ElementName(chain), grade);
                // Each grade of an item costs twice the one below; a better spawner makes it cheaper.
                for (int spawnerGrade = 1; spawnerGrade <= Grades(chain); ++spawnerGrade)
                    item.Labors.push_back(static_cast<float>(1 << (grade - 1)) * (1.f - 0.05f * spawnerGrade));
                config->Items.push_back(item);
            }
            // Only chains 0, 2 and 4 put a spawner in the provider, with 1, 3 and 5 as the second
            // argument, while the level's list below names all five.
            if (chain % 2 == 0) {
                auto* prefab = demo.pool->GetPrefab<game::ASpawner>(SpawnerName(chain));
                provider.permanent.Set(SpawnerName(chain), game::SpawnerInfo(SpawnerName(chain), 1 + chain,
                                                                             platform::Handle<game::ASpawner>(prefab)));
            }
            // The separator is skipped for chain 0, giving "BenchChain0Spawner,
            // BenchChain1Spawner" and so on.
            available += (chain ? ", " : "") + SpawnerName(chain);
        }
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, config);
        auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
        // The index 12 must match the level passed to ReplaceLevel below, or the player would not
        // be on the level configured here.
        levels->levels[12].AvailableSpawners = available;
        levels->levels[12].OrderRewardCoeff = 2.5f;
        levels->levels[12].MaxOrdersCount = 6;
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        game::Contexts::sharedInstance()->playerData()->ReplaceLevel(12);

        manager = std::make_unique<game::orders::OrdersGeneratorManager>(game::Contexts::sharedInstance().get());
        manager->SetItemsGenerator(provider.CreateGenerator(0.f, history));
        // A fixed seed starts each table from the same random state, which keeps runs comparable.
        game::ConsequentRandom::Init(17);
    }
    // The manager goes first, while the provider, history and runtime it was set up with still
    // exist. The static state is cleared only after the runtime has ended.
    ~Table() {
        manager.reset();
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    // A planned chain of 20 labours growing from 10 to 150, as the planner makes for level 12.
    void Plan() {
        // The planner is restored from a hand-made save, so no earlier progress is needed. The
        // labours rise by 7 from 10 to 10 + 7 * 19 = 143, all of Low difficulty.
        game::orders::OrdersSavedData saved;
        saved.PlannerSaveData.emplace();
        for (int i = 0; i < 20; ++i)
            saved.PlannerSaveData->CurrentDifficultList.push_back(
                {game::orders::TOrderDifficult::Low, 10.f + 7.f * static_cast<float>(i)});
        manager->CreatePlanner(saved);
    }

    // Optional so that the constructor can start it after the static reset and the destructor can
    // end it before the next one.
    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo demo;
    Provider provider;
    game::orders::GenerationHistory history{0.35f};
    std::unique_ptr<game::orders::OrdersGeneratorManager> manager;
};

// One request as the orders assistant makes it when the board has room: the current orders
// known, new orders asked, the oldest dropped again so the board never fills.
void BM_GenerateOrders(benchmark::State& state) {
    Table table;
    const auto perRequest = static_cast<int32_t>(state.range(0));
    // Without all five spawner chains the figures would describe a smaller table, so the run stops
    // before it is timed.
    if (table.provider.collections->Spawners.Count() < Chains) {
        state.SkipWithError("the bench chains were not built");
        return;
    }
    table.Plan();
    int64_t made = 0;
    int32_t unmetTotal = 0;
    std::vector<game::orders::OrderData> current;
    for (auto _ : state) {
        // The history must know the open orders before each request; on the first pass the list is
        // empty.
        table.history.UpdateCurrentOrders(current);
        int32_t unmet = 0;
        bool newChain = false;
        auto orders = table.manager->Generate(perRequest, table.history, unmet, newChain);
        // A used-up chain is replaced within the timed loop, so planning is part of the measured
        // cost.
        if (newChain) table.Plan();
        made += static_cast<int64_t>(orders.size());
        unmetTotal += unmet;
        for (auto& order : orders) {
            // The items are recorded before the order is moved into the list, as a moved-from
            // order may have none left. With six orders open and three new ones, the list reaches
            // nine and the three oldest are dropped.
            table.history.AddToHistory(order.Items, 10);
            current.push_back(std::move(order));
        }
        while (current.size() > 6) current.erase(current.begin());
    }
    // Counts orders, not requests, so the rates for one and three orders per request can be
    // compared directly.
    state.SetItemsProcessed(made);
    // Unmet per order made: 5 unmet against 20 made gives 0.25. Zero made would divide by zero,
    // hence the guard.
    state.counters["unmet"] = made ? static_cast<double>(unmetTotal) / static_cast<double>(made) : 0.0;
    if (made == 0) state.SkipWithError("no order was generated");
}
// The argument is the number of orders asked for in one request.
BENCHMARK(BM_GenerateOrders)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
