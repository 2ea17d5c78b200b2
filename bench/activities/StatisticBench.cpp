// One frame's statistic batch: 100 actions, most of them counted into the totals, against a
// long-played profile whose totals hold 5,000 parameter entries and whose collectors hold 50
// entries. Both lists only grow over a profile's life, and the batch runs inside the frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "activities/statistics/StatisticSystem.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticData.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"

namespace {

using game::ActionParams;
using game::ActionType;

constexpr ActionType Types[] = {ActionType::ContentMerged, ActionType::ToolsUse, ActionType::CompleteOrder,
                                ActionType::CoinsUsed, ActionType::EnergyUsed};

void BM_StatisticBatch(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    game::PlayerDataContext& playerData = *contexts->playerData();
    auto statistics = platform::MakeRef<game::StatisticData>();
    for (int i = 0; i < 5000; ++i)
        statistics->Data[Types[i % 5]].Params.emplace_back(1, "item_" + std::to_string(i / 5));
    for (int i = 0; i < 50; ++i)
        statistics->Collectors[Types[i % 5]].Params.emplace_back("task_" + std::to_string(i), 1000000000,
                                                                  i % 2 ? "item_" + std::to_string(i) : "");
    playerData.ReplaceStatisticData(statistics);
    auto system = platform::MakeRef<game::StatisticSystem>(contexts);
    system->Activate();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) {
            // Existing entries late in the lists, and a few new ones.
            game::PlayerDataEntity* e =
                playerData.CreateAction(Types[i % 5], ActionParams(1, "item_" + std::to_string(i < 90 ? 999 - i : 5000 + i)));
            e->set_isStatistic(i % 10 != 0);
        }
        state.ResumeTiming();
        system->Execute();
        state.PauseTiming();
        for (auto* e : playerData.GetGroup(game::PlayerDataMatcher::Action())->GetEntities()) e->Destroy();
        for (auto* e : playerData.GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) e->Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatisticBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

