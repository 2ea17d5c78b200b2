#include <benchmark/benchmark.h>

namespace {

void BM_DesignCopyPlaceholder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_DesignCopyPlaceholder);

}  // namespace
