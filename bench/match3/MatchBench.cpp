// Match analysis over a full 12-by-9 field of settled plain chips in random colours (3 to 7
// colours, squares on and off): the match from every slot, and the whole-field update that
// waits for falling chips, with the allocations of each.

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleContents.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/SimpleChip.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MatchAnalizer.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"

namespace {

using platform::GameObject;

class PlayingRule : public game::Match3SwapRule {
public:
    void Play() { _isPlaying = true; }
};

struct RandomField {
    RandomField(int colors, bool squares) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
        registry->SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
        registry->FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
        registry->FieldAssistant->set_SceneFolder(GameObject::Create("SceneFolder"));
        pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
        game::samples::AddSampleTemplates(*pool);
        registry->Content = pool;
        rule = GameObject::Create("Rule")->AddComponent<PlayingRule>();
        rule->Play();
        rule->Squares = squares;
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        registry->SessionAssistant->set_CurrentSession(session);

        game::SlotManager& manager = *registry->SlotManager;
        auto* slotTemplate = pool->GetPrefab<game::Slot>(game::samples::SlotName);
        auto* chipTemplate = pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName);
        std::mt19937 random(1234u + static_cast<unsigned>(colors));
        std::uniform_int_distribution<int> color(0, colors - 1);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                game::Slot* slot = pool->Emit<game::Slot>(slotTemplate);
                slot->set_Coord({x, y});
                manager.AddSlot({x, y}, slot);
                slot->Initialize();
            }
        manager.UpdateNeighbours();
        for (game::Slot* slot : manager.GetAll()) {
            slot->ChangeActive(true, false);
            auto* chip = pool->Emit<game::SimpleChip>(chipTemplate, false, true);
            chip->set_Color(game::ItemColorUtils::PhysicalColors[static_cast<size_t>(color(random))]);
            chip->Setup(slot, {1, 1});
            chip->TryMatch();
        }
        slots = manager.GetAllActive();
    }
    ~RandomField() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    game::MatchAnalizer& Analizer() { return *rule->MatchAnalizer; }
    game::FieldData& Data() { return *registry->SessionAssistant->CurrentSession()->FieldData; }

    std::optional<platform::Runtime> runtime;
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;
    platform::Handle<PlayingRule> rule;
    std::vector<game::Slot*> slots;
};

void Args(benchmark::internal::Benchmark* b) {
    for (int colors = 3; colors <= 7; ++colors)
        for (int squares = 0; squares <= 1; ++squares) b->Args({colors, squares});
    b->ArgNames({"colors", "squares"});
}

void BM_GetMatchInPerSlot(benchmark::State& state) {
    RandomField field(static_cast<int>(state.range(0)), state.range(1) != 0);
    int64_t calls = 0, allocations = 0, matches = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        for (game::Slot* slot : field.slots) {
            auto solution = field.Analizer().GetMatchIn(slot, false);
            if (solution && solution->Potential > 0) ++matches;
            benchmark::DoNotOptimize(solution);
        }
        allocations += count.Allocations();
        calls += static_cast<int64_t>(field.slots.size());
    }
    state.SetItemsProcessed(calls);
    state.counters["allocs/slot"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
    state.counters["matching slots"] =
        benchmark::Counter(static_cast<double>(matches) * static_cast<double>(field.slots.size()) / static_cast<double>(calls));
}
BENCHMARK(BM_GetMatchInPerSlot)->Apply(Args)->Unit(benchmark::kMicrosecond);

void BM_UpdateMatchInfoWaiting(benchmark::State& state) {
    RandomField field(static_cast<int>(state.range(0)), state.range(1) != 0);
    field.Analizer().UpdateMatchInfo(true);
    int64_t updates = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        field.Analizer().UpdateMatchInfo(true);
        allocations += count.Allocations();
        ++updates;
    }
    state.counters["allocs/update"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(updates));
    state.counters["matches"] = field.Data().Matches.Count();
    state.counters["pairs"] = static_cast<double>(field.Data().Pairs.size());
}
BENCHMARK(BM_UpdateMatchInfoWaiting)->Apply(Args)->Unit(benchmark::kMicrosecond);

}  // namespace
