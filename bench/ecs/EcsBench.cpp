// The entity framework's hot paths: entity churn, component churn under observers, group
// iteration, reactive execution and index lookup.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ecs_bench/generated/BenchContext.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Systems.h"

using namespace ecsbench;

namespace {

std::vector<BenchEntity*> MakePositioned(BenchContext& ctx, int count) {
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < count; ++i) {
        entities.push_back(ctx.CreateEntity());
        entities.back()->AddPosition(i, i);
    }
    return entities;
}

void BM_CreateDestroy(benchmark::State& state) {
    BenchContext ctx;
    ctx.CreateEntity()->Destroy();  // warm the reuse stack
    for (auto _ : state) {
        BenchEntity* e = ctx.CreateEntity();
        e->Destroy();
    }
}
BENCHMARK(BM_CreateDestroy);

// One group and one collector watch the component.
void BM_AddRemoveObserved(benchmark::State& state) {
    BenchContext ctx;
    auto* group = ctx.GetGroup(BenchMatcher::Position());
    auto collector = ctx.CreateCollector(BenchMatcher::Position());
    BenchEntity* e = ctx.CreateEntity();
    int n = 0;
    for (auto _ : state) {
        e->AddPosition(1, 2);
        e->RemovePosition();
        if (++n == 64) {
            collector->ClearCollectedEntities();
            n = 0;
        }
    }
    benchmark::DoNotOptimize(group->count());
}
BENCHMARK(BM_AddRemoveObserved);

void BM_ReplaceObserved(benchmark::State& state) {
    BenchContext ctx;
    auto* group = ctx.GetGroup(BenchMatcher::Position());
    auto collector = ctx.CreateCollector(BenchMatcher::Position());
    BenchEntity* e = ctx.CreateEntity();
    e->AddPosition(0, 0);
    int32_t i = 0;
    for (auto _ : state) {
        ++i;
        e->ReplacePosition(i, i);
        if ((i & 63) == 0) collector->ClearCollectedEntities();
    }
    benchmark::DoNotOptimize(group->count());
}
BENCHMARK(BM_ReplaceObserved);

void BM_IterateGroup10k(benchmark::State& state) {
    BenchContext ctx;
    MakePositioned(ctx, 10000);
    auto* group = ctx.GetGroup(BenchMatcher::Position());
    for (auto _ : state) {
        int64_t sum = 0;
        for (BenchEntity* e : *group) sum += e->position()->x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_IterateGroup10k);

struct MoveSystem : platform::ecs::ReactiveSystem<BenchEntity> {
    explicit MoveSystem(BenchContext& ctx) : ReactiveSystem(ctx.CreateCollector(BenchMatcher::Position())) {}
    bool Filter(BenchEntity* e) override { return e->hasPosition(); }
    void Execute(std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) sum += e->position()->x;
    }
    int64_t sum = 0;
};

// Each iteration collects 1k entities (by replace) and runs the system over them.
void BM_ReactiveSystem1k(benchmark::State& state) {
    BenchContext ctx;
    std::vector<BenchEntity*> entities = MakePositioned(ctx, 1000);
    MoveSystem system(ctx);
    platform::ecs::IExecuteSystem& run = system;
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (BenchEntity* e : entities) e->ReplacePosition(round, round);
        run.Execute();
    }
    benchmark::DoNotOptimize(system.sum);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReactiveSystem1k);

// The execute step alone: filter, retain, execute and release 1k collected entities.
void BM_ReactiveExecuteOnly1k(benchmark::State& state) {
    BenchContext ctx;
    std::vector<BenchEntity*> entities = MakePositioned(ctx, 1000);
    MoveSystem system(ctx);
    platform::ecs::IExecuteSystem& run = system;
    for (auto _ : state) {
        state.PauseTiming();
        for (BenchEntity* e : entities) e->ReplacePosition(1, 1);
        state.ResumeTiming();
        run.Execute();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReactiveExecuteOnly1k);

void BM_PrimaryIndexLookup(benchmark::State& state) {
    using Index = platform::ecs::PrimaryEntityIndex<BenchEntity, std::string>;
    BenchContext ctx;
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        keys.push_back("panel_" + std::to_string(i));
        ctx.CreateEntity()->AddName(keys.back());
    }
    Index index("Name", ctx.GetGroup(BenchMatcher::Name()), Index::KeyFn([](BenchEntity* e, platform::ecs::IComponent* c) {
                    return c ? static_cast<NameComponent*>(c)->value : e->name()->value;
                }));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.GetEntity(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_PrimaryIndexLookup);

}  // namespace
