// The entity framework's hot paths: entity churn, component churn under observers, group
// iteration, reactive execution and index lookup. The batch workloads run over 1,000, 10,000 and
// 100,000 entities, so the cost per entity shows as a curve, and report "ns_per_entity" and
// "allocs_per_entity" (heap allocations per entity and round, counted by the replaced global
// operator new below; 0 in every steady state).

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ecs_bench/generated/BenchContext.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Systems.h"

using namespace ecsbench;

namespace {
int64_t g_allocations = 0;  // the benchmark runs on one thread
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The matching frees: GCC takes malloc-backed operator new and free-backed delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Counts the timed rounds of a batch workload, from its making to Report: wall time and
// allocations, per entity.
class PerEntity {
public:
    explicit PerEntity(benchmark::State& state, int batch)
        : state_(state), batch_(batch), allocations_(g_allocations), start_(std::chrono::steady_clock::now()) {}
    void Report() {
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_).count();
        const auto allocations = static_cast<double>(g_allocations - allocations_);  // before the counters' own
        const double entities = static_cast<double>(state_.iterations()) * batch_;
        state_.counters["ns_per_entity"] = ns / entities;
        state_.counters["allocs_per_entity"] = allocations / entities;
    }

private:
    benchmark::State& state_;
    int batch_;
    int64_t allocations_;
    std::chrono::steady_clock::time_point start_;
};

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

// The batch created, then all destroyed, each round.
void BM_CreateDestroyBatch(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    BenchContext ctx;
    std::vector<BenchEntity*> entities;
    entities.reserve(batch);
    for (int round = 0; round < 2; ++round) {  // warm the reuse stack and every set's capacity
        for (int i = 0; i < batch; ++i) entities.push_back(ctx.CreateEntity());
        for (BenchEntity* e : entities) e->Destroy();
        entities.clear();
    }
    PerEntity perEntity(state, batch);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) entities.push_back(ctx.CreateEntity());
        for (BenchEntity* e : entities) e->Destroy();
        entities.clear();
    }
    perEntity.Report();
    benchmark::DoNotOptimize(ctx.count());
}
BENCHMARK(BM_CreateDestroyBatch)->Arg(1000)->Arg(10000)->Arg(100000);

// A component added to the whole batch, then removed from all; nothing observes it.
void BM_AddRemoveBatch(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    BenchContext ctx;
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < batch; ++i) entities.push_back(ctx.CreateEntity());
    for (BenchEntity* e : entities) e->AddPosition(0, 0);  // fill the pool
    for (BenchEntity* e : entities) e->RemovePosition();
    PerEntity perEntity(state, batch);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (BenchEntity* e : entities) e->AddPosition(round, round);
        for (BenchEntity* e : entities) e->RemovePosition();
    }
    perEntity.Report();
}
BENCHMARK(BM_AddRemoveBatch)->Arg(1000)->Arg(10000)->Arg(100000);

// A component replaced on the whole batch under one collector, cleared each round.
void BM_ReplaceCollectedBatch(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    BenchContext ctx;
    std::vector<BenchEntity*> entities = MakePositioned(ctx, batch);
    auto collector = ctx.CreateCollector(BenchMatcher::Position());
    for (BenchEntity* e : entities) e->ReplacePosition(0, 0);  // grow the collected set once
    collector->ClearCollectedEntities();
    PerEntity perEntity(state, batch);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (BenchEntity* e : entities) e->ReplacePosition(round, round);
        collector->ClearCollectedEntities();
    }
    perEntity.Report();
    benchmark::DoNotOptimize(collector->count());
}
BENCHMARK(BM_ReplaceCollectedBatch)->Arg(1000)->Arg(10000)->Arg(100000);

// A two-component group of the whole batch walked, reading both components.
void BM_IterateTwoComponentGroupBatch(benchmark::State& state) {
    const int batch = static_cast<int>(state.range(0));
    BenchContext ctx;
    for (int i = 0; i < batch; ++i) {
        BenchEntity* e = ctx.CreateEntity();
        e->AddPosition(i, i);
        e->AddVelocity(1, 2);
    }
    auto* group = ctx.GetGroup(BenchMatcher::AllOf({BenchMatcher::Position(), BenchMatcher::Velocity()}));
    PerEntity perEntity(state, batch);
    for (auto _ : state) {
        int64_t sum = 0;
        for (BenchEntity* e : *group) sum += e->position()->x + e->velocity()->dx;
        benchmark::DoNotOptimize(sum);
    }
    perEntity.Report();
}
BENCHMARK(BM_IterateTwoComponentGroupBatch)->Arg(1000)->Arg(10000)->Arg(100000);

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
