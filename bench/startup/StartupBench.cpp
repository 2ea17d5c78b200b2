// A returning player's start-up to the location ready, headless against the loopback server: the
// start scene, the login and server time, the content catalogue cached by the earlier run, the
// location loaded under the start scene from the save files, the remote tables and offers, the
// hand-over and the location's set-up. A new player's start is bench/game's.

#include <benchmark/benchmark.h>

#include "bench/GameRun.h"

namespace {

void BM_StartReturningPlayer(benchmark::State& state) { bench::MeasureStart(state, true); }

}  // namespace

BENCHMARK(BM_StartReturningPlayer)->Unit(benchmark::kMillisecond);
