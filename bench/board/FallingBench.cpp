// One fixed step of the falling controller with all 108 chips of a full field falling: between
// slot centres (moves only), and over whole one-slot falls (each chip generated above its own
// slot, so the landing steps re-plan and settle), with the allocations per step.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleContents.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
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

struct FullField {
    FullField() {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        auto hub = GameObject::Create("Hub")->AddComponent<game::Project>();
        hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        registry = GameObject::Create("Board")->AddComponent<game::RunTime>();
        registry->SessionAssistant = GameObject::Create("Session")->AddComponent<game::SessionAssistant>();
        registry->FieldAssistant = GameObject::Create("Field")->AddComponent<game::FieldAssistant>();
        registry->FieldAssistant->set_SceneFolder(GameObject::Create("SceneFolder"));
        pool = GameObject::Create("Pool")->AddComponent<game::ContentPool>();
        game::samples::AddSampleTemplates(*pool);
        registry->Content = pool;
        rule = GameObject::Create("Rule")->AddComponent<PlayingRule>();
        rule->Play();
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        registry->SessionAssistant->set_CurrentSession(session);

        game::SlotManager& manager = *registry->SlotManager;
        auto* slotTemplate = pool->GetPrefab<game::Slot>(game::samples::SlotName);
        auto* chipTemplate = pool->GetPrefab<game::samples::SampleChip>(game::samples::ChipName);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                game::Slot* slot = pool->Emit<game::Slot>(slotTemplate);
                slot->set_Coord({x, y});
                slot->transform()->set_position({static_cast<float>(x), static_cast<float>(y), 0.0f});
                manager.AddSlot({x, y}, slot);
                slot->Initialize();
            }
        manager.UpdateNeighbours();
        for (game::Slot* slot : manager.GetAll()) {
            slot->ChangeActive(true, false);
            game::AChip* chip = pool->Emit<game::samples::SampleChip>(chipTemplate, false, true);
            chip->Setup(slot, {1, 1});
        }
    }
    ~FullField() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }

    game::Falling& Falling() { return *rule->Falling; }

    // Every chip generated `height` above its own slot and falling into it.
    void Drop(float height) {
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            game::AChip* chip = slot->Chip();
            chip->ResetState();
            chip->set_LocalPosition({0.0f, height, 0.0f});
            chip->Mover().FallIntoSpawnPoint();
        }
    }

    // The falling controller's step, last added first, then the refill queue.
    void Step() {
        auto& chips = Falling().FallingChips;
        for (int32_t i = chips.Count() - 1; i >= 0; --i) {
            if (i >= chips.Count()) continue;
            if (game::AChip* chip = chips[i].Get()) chip->Mover().Update();
        }
        Falling().SlotsToFill.clear();
    }

    std::optional<platform::Runtime> runtime;
    platform::Handle<game::RunTime> registry;
    platform::Handle<game::ContentPool> pool;
    platform::Handle<PlayingRule> rule;
};

void BM_FallingStepBetweenCentres(benchmark::State& state) {
    FullField field;
    // Far above their slots: every measured step only moves the chips.
    field.Drop(1.0e6f);
    if (field.Falling().FallingChips.Count() != 108) {
        state.SkipWithError("not every chip falls");
        return;
    }
    field.Step();
    int64_t steps = 0, allocations = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        field.Step();
        allocations += count.Allocations();
        ++steps;
    }
    state.counters["chips"] = 108;
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_FallingStepBetweenCentres)->Unit(benchmark::kMicrosecond);

void BM_FallingStepWholeFalls(benchmark::State& state) {
    FullField field;
    int64_t steps = 0, allocations = 0;
    for (auto _ : state) {
        if (field.Falling().FallingChips.Count() == 0) {
            state.PauseTiming();
            field.Drop(1.0f);
            state.ResumeTiming();
        }
        testkit::AllocationCounter count;
        field.Step();
        allocations += count.Allocations();
        ++steps;
    }
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_FallingStepWholeFalls)->Unit(benchmark::kMicrosecond);

}  // namespace
